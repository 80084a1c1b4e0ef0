#include "game/interface/UIMenu.h"

namespace {

// The entries whose issues have not added them yet are left empty in the scene.
void Turn(engine::GameObject* object, bool state) {
    if (object) {
        object->SetActive(state);
    }
}

} // namespace

void UIMenu::Open() {
    GetGameObject().SetActive(true);
    TurnElements(true);
}

void UIMenu::Close() {
    TurnElements(false);
}

void UIMenu::TurnLevelChanger(bool state) {
    Turn(_levelChanger, state);
}

void UIMenu::TurnUpgrades(bool state) {
    Turn(_upgrades, state);
}

void UIMenu::TurnElements(bool state) {
    for (engine::GameObject* element : _uiElements) {
        Turn(element, state);
    }
}
