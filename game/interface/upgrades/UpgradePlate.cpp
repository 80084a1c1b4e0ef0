/*
 * Switches a plate between its locked and unlocked looks, and checks that its two row fields match
 * the rows laid out under it.
 */
#include "game/interface/upgrades/UpgradePlate.h"

#include "engine/core/Transform.h"
#include "game/interface/ShowObject.h"

#include <string>

namespace {

void ShowAll(const std::vector<engine::GameObject*>& objects, bool shown) {
    for (engine::GameObject* object : objects) {
        ShowObject(object, shown);
    }
}

} // namespace

void UpgradePlate::SetLockState(bool state) {
    _lockState = state;
    if (_icon) {
        // The colour is set in both cases, so unlocking turns a black icon back to white.
        _icon->SetColor(state ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1});
    }
    ShowAll(_lockObjects, !state);
    ShowAll(_unlockObjects, state);
}

// Returns the first fault it meets, or nullopt when both fields match. With the two rows swapped,
// only the speed row is reported.
std::optional<FieldFault> UpgradePlate::Validate() const {
    std::vector<UpgradePanel*> rows;
    for (engine::Transform* child : GetTransform().Children()) {
        if (child->GetGameObject().Name() == PANELS_PARENT) {
            rows = child->GetGameObject().GetComponentsInChildren<UpgradePanel>(true);
            // The first child with this name decides; a later one of the same name is not looked
            // at.
            break;
        }
    }
    // Also guards the reads of rows[0] and rows[1] below, and catches a plate without the named
    // child.
    if (rows.size() < 2) {
        return FieldFault{"_speedPanel",
                          std::string("a plate needs two rows under its child \"") + PANELS_PARENT + "\""};
    }
    if (_speedPanel != rows[0]) {
        return FieldFault{"_speedPanel", "the speed row is the first row of the plate"};
    }
    if (_capacityPanel != rows[1]) {
        return FieldFault{"_capacityPanel", "the capacity row is the second row of the plate"};
    }
    return std::nullopt;
}
