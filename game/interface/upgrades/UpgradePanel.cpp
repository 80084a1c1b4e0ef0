/*
 * Writes a row's texts and swaps what stands in the button's place, testing each widget for null
 * so that a row may lack some of them.
 */
#include "game/interface/upgrades/UpgradePanel.h"

#include "game/interface/ShowObject.h"

void UpgradePanel::ChangeLevelText(const std::string& levelText, const std::string& buttonText) {
    SetLevel(levelText);
    if (_buttonText) {
        _buttonText->SetText(MONEY_PREFIX + buttonText);
    }
}

void UpgradePanel::TurnMaxLevelButton(const std::string& levelText) {
    SetLevel(levelText);
    // The flags are button, free, maxed, in that order, so only the maxed state stays visible.
    ShowInButtonPlace(false, false, true);
}

void UpgradePanel::TurnFreeButton(const std::string& levelText) {
    SetLevel(levelText);
    ShowInButtonPlace(false, true, false);
}

void UpgradePanel::SetLevel(const std::string& levelText) {
    if (_levelText) {
        _levelText->SetText(levelText);
    }
}

void UpgradePanel::ShowInButtonPlace(bool button, bool free, bool maxed) {
    if (_buttonMoney) {
        // The button is a component, so its game object is what gets switched.
        _buttonMoney->GetGameObject().SetActive(button);
    }
    ShowObject(_freeMoney, free);
    ShowObject(_maxedMoney, maxed);
}
