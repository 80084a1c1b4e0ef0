/*
 * Finds a level's reward windows once, at construction, and presses their buttons when they can be
 * pressed. Collect is meant to be polled, as a window may open at any time.
 */
#include "app/headless/OpeningReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/goods/movement/Player.h"
#include "game/progression/experience/LevelPanel.h"
#include "game/progression/levels/Level.h"

OpeningReward::OpeningReward(engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (!_level) {
            _level = object->GetComponent<Level>();
        }
        // The first match in scene order is kept for each; either may stay null, and Collect then
        // skips it.
        if (!_levelUp) {
            _levelUp = object->GetComponent<Tessary::Grade::UI::LevelPanel>();
        }
    }
}

bool OpeningReward::Collect() {
    engine::GameObject* opening = _level ? _level->RewardNotification() : nullptr;
    if (opening && Press(opening, opening->GetComponentInChildren<engine::Button>())) {
        return true;
    }
    // Reached only when the opening reward was not pressed, so one call clicks at most one button.
    return _levelUp && Press(&_levelUp->GetGameObject(), _levelUp->GetButton());
}

// The level-up window shows its collect button a moment after it opens: until then there is
// nothing to press.
bool OpeningReward::Press(const engine::GameObject* window, engine::Button* button) {
    if (!window->ActiveInHierarchy() || !button || !button->GetGameObject().ActiveInHierarchy() ||
        !button->Interactable()) {
        return false;
    }
    button->Click();
    return true;
}
