#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/foundation/SceneCheck/SceneRules.h"

#include <optional>
#include <vector>

// A strip of tab buttons: the chosen one grows and the highlight slides under it. Which page shows
// is the tab button's own business in the scene; here every page is hidden first.
class tapMenu : public engine::Component {
  public:
    static constexpr float FOCUS_MOVE_TIME = 0.3f;
    static constexpr float SELECTED_SCALE = 1.2f;
    static constexpr float SELECTED_SCALE_TIME = 0.2f;

    void Click(engine::GameObject* selected);
    // Every button back to its size at once, every page hidden.
    void Reset();
    void Awake() override;
    std::optional<FieldFault> Validate() const { return FirstEmpty({{"Focus", Focus}}); }

    static void Describe(engine::TypeBuilder<tapMenu>& t) {
        t.Field("Buttons", &tapMenu::Buttons)
            .Field("Tabs", &tapMenu::Tabs)
            .Field("Focus", &tapMenu::Focus)
            .Method("Click", &tapMenu::Click)
            .Method("Reset", &tapMenu::Reset);
    }

    std::vector<engine::GameObject*> Buttons;
    std::vector<engine::GameObject*> Tabs;
    engine::GameObject* Focus = nullptr;
};
