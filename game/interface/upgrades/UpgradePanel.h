#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

// One row of an upgrade plate: the level of a line and the buy button with the next price, or the
// free or maxed state in the button's place, and the mark that the next level can be bought now.
class UpgradePanel : public engine::Component {
  public:
    // The tilted money icon written before a price.
    static constexpr const char* MONEY_PREFIX = "<rotate=-23.5><sprite=0></rotate>";

    engine::Text* LevelText() const { return _levelText; }
    engine::Text* ButtonText() const { return _buttonText; }
    engine::GameObject* Notification() const { return _notification; }
    engine::Button* ButtonMoney() const { return _buttonMoney; }
    void SetButtonMoney(engine::Button* button) { _buttonMoney = button; }

    void ChangeLevelText(const std::string& levelText, const std::string& buttonText);
    void TurnMaxLevelButton(const std::string& levelText);
    void TurnFreeButton(const std::string& levelText);

    static void Describe(engine::TypeBuilder<UpgradePanel>& t) {
        t.Field("_levelText", &UpgradePanel::_levelText)
            .Field("_buttonText", &UpgradePanel::_buttonText)
            .Field("_buttonMoney", &UpgradePanel::_buttonMoney)
            .Field("_freeMoney", &UpgradePanel::_freeMoney)
            .Field("_maxedMoney", &UpgradePanel::_maxedMoney)
            .Field("_notification", &UpgradePanel::_notification);
    }

  private:
    void SetLevel(const std::string& levelText);
    // Shows one of the button, the free state and the maxed state in the button's place.
    void ShowInButtonPlace(bool button, bool free, bool maxed);

    engine::Text* _levelText = nullptr;
    engine::Text* _buttonText = nullptr;
    engine::Button* _buttonMoney = nullptr;
    engine::GameObject* _freeMoney = nullptr;
    engine::GameObject* _maxedMoney = nullptr;
    engine::GameObject* _notification = nullptr;
};
