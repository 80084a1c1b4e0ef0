/*
 * Switches the HUD elements as a group and two further entries one by one; ShowObject skips
 * references that the scene left empty.
 */
#include "game/interface/UIMenu.h"

#include "game/interface/ShowObject.h"

void UIMenu::Open() {
    GetGameObject().SetActive(true);
    TurnElements(true);
}

void UIMenu::Close() {
    TurnElements(false);
}

void UIMenu::TurnLevelChanger(bool state) {
    ShowObject(_levelChanger, state);
}

void UIMenu::TurnUpgrades(bool state) {
    ShowObject(_upgrades, state);
}

void UIMenu::TurnElements(bool state) {
    for (engine::GameObject* element : _uiElements) {
        ShowObject(element, state);
    }
}
