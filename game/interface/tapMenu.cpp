/*
 * Answers a click by clearing the strip, then sliding Focus to the chosen button's x and enlarging
 * that button. Tweens still running on a transform are killed before a new one starts on it.
 */
#include "game/interface/tapMenu.h"

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

// A click before the previous one's tweens ended must not let them finish over the new choice.
engine::Transform& Settled(engine::GameObject& object) {
    engine::Transform& transform = object.GetTransform();
    object.GetEngine().Tweens().KillByTarget(&transform);
    return transform;
}

} // namespace

void tapMenu::Awake() {
    // Click dereferences Focus without a test, so an empty field has to be reported here.
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
}

void tapMenu::Click(engine::GameObject* selected) {
    // Comes before the null test, so a null choice still clears the strip.
    Reset();
    if (!selected) {
        return;
    }
    engine::DOMoveX(Settled(*Focus), selected->GetTransform().Position().x, FOCUS_MOVE_TIME);
    engine::DOScale(Settled(*selected), SELECTED_SCALE, SELECTED_SCALE_TIME);
}

void tapMenu::Reset() {
    for (engine::GameObject* button : Buttons) {
        if (button) {
            engine::DOScale(Settled(*button), 1.0f, 0);
        }
    }
    for (engine::GameObject* tab : Tabs) {
        if (tab) {
            tab->SetActive(false);
        }
    }
}
