#include "app/headless/OpeningReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/goods/movement/Player.h"
#include "game/progression/levels/Level.h"

OpeningReward::OpeningReward(engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (Level* level = object->GetComponent<Level>()) {
            _level = level;
            return;
        }
    }
}

bool OpeningReward::Collect() {
    engine::GameObject* window = _level ? _level->RewardNotification() : nullptr;
    if (!window || !window->ActiveInHierarchy()) {
        return false;
    }
    engine::Button* button = window->GetComponentInChildren<engine::Button>();
    if (!button || !button->Interactable()) {
        return false;
    }
    button->Click();
    return true;
}
