#include "game/interface/upgrades/UpgradePlate.h"

#include "game/interface/upgrades/ShowObject.h"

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
        _icon->SetColor(state ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1});
    }
    ShowAll(_lockObjects, !state);
    ShowAll(_unlockObjects, state);
}
