/*
 * Hides the pointer's canvas while the player is in the zone and shows it again when the player
 * leaves. Colliders without a `Player` are ignored.
 */
#include "game/workplace/ui/TurnUIPointerZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/goods/movement/Player.h"
#include "game/progression/pointers/UIPointer.h"

namespace Tessary::UI {

// The canvas is the pointer's parent; a pointer at the top of the scene hides itself.
void TurnUIPointerZone::Constructor(UIPointer& pointer) {
    engine::Transform* parent = pointer.GetTransform().Parent();
    _pointerCanvas = parent ? &parent->GetGameObject() : &pointer.GetGameObject();
}

void TurnUIPointerZone::OnTriggerEnter(engine::Collider& other) {
    if (Player* player = other.GetComponent<Player>()) {
        _player = player;
        EnterZone();
    }
}

void TurnUIPointerZone::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<Player>()) {
        LeaveZone();
    }
}

void TurnUIPointerZone::EnterZone() {
    BaseActivationZone::EnterZone();
    // Switched here and not in the trigger handler, so a direct call of `EnterZone` hides the
    // canvas too.
    ShowCanvas(false);
}

void TurnUIPointerZone::LeaveZone() {
    BaseActivationZone::LeaveZone();
    ShowCanvas(true);
}

void TurnUIPointerZone::ShowCanvas(bool shown) const {
    // Without a canvas the zone still does its base work.
    if (_pointerCanvas) {
        _pointerCanvas->SetActive(shown);
    }
}

} // namespace Tessary::UI
