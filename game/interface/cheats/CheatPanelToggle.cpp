/*
 * Hides the panel once on waking, then flips its active state at each F1 press while the
 * CheatsAllowed module is present.
 */
#include "game/interface/cheats/CheatPanelToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/KeyPresses.h"

void CheatPanelToggle::Awake() {
    if (_panel) {
        _panel->SetActive(false);
    }
}

void CheatPanelToggle::Update() {
    if (_panel && GetEngine().FindModule<CheatsAllowed>() &&
        GetEngine().Module<engine::KeyPresses>().WasPressed(engine::KeyPresses::Key::F1)) {
        _panel->SetActive(!_panel->ActiveSelf());
    }
}
