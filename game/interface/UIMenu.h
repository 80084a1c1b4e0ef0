#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

// The HUD parts that open and close together (the camera shows and quest steps hide them), and the
// two entries that their owners switch on separately.
class UIMenu : public engine::Component {
  public:
    // Activates the menu's own object first, then the elements in list order.
    void Open();
    // Hides the elements; the menu's own object stays active, so that Open only has to show them.
    void Close();
    void TurnLevelChanger(bool state);
    void TurnUpgrades(bool state);

    static void Describe(engine::TypeBuilder<UIMenu>& t) {
        t.Field("_uiElements", &UIMenu::_uiElements)
            .Field("_levelChanger", &UIMenu::_levelChanger)
            .Field("_upgrades", &UIMenu::_upgrades)
            .Method("Open", &UIMenu::Open)
            .Method("Close", &UIMenu::Close)
            .Method("TurnLevelChanger", &UIMenu::TurnLevelChanger)
            .Method("TurnUpgrades", &UIMenu::TurnUpgrades);
    }

  private:
    void TurnElements(bool state);

    std::vector<engine::GameObject*> _uiElements;
    engine::GameObject* _levelChanger = nullptr;
    engine::GameObject* _upgrades = nullptr;
};
