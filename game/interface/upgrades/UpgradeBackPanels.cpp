/*
 * Switches plate backgrounds between a plain and a highlighted sprite.
 */
#include "game/interface/upgrades/UpgradeBackPanels.h"

void UpgradeBackPanels::Select() {
    if (_panelsController) {
        // Has to come before the highlight is set: the controller's list may hold this panel too,
        // and would turn it plain again.
        _panelsController->DeselectPanels();
    }
    SetSprite(_selectedSprite);
}

void UpgradeBackPanels::Deselect() {
    SetSprite(_simpleSprite);
}

void UpgradeBackPanels::SetSprite(const std::string& sprite) {
    if (_backImage) {
        _backImage->SetSprite(sprite);
    }
}

void UpgradeBackPanelsController::DeselectPanels() {
    for (UpgradeBackPanels* panel : _panels) {
        if (panel) {
            panel->Deselect();
        }
    }
}
