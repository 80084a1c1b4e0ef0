/*
 * Collects the children of panelTransform into a list at start, then moves through it by index.
 * Clicks and arrow keys both end in Turn, which swaps the visible panel and lets SetTitle refresh
 * the title and arrows.
 */
#include "game/interface/cheats/CtrPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/KeyPresses.h"
#include "engine/ui/Text.h"

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void CtrPanel::Start() {
    textTitle = GetGameObject().GetComponentInChildren<engine::Text>();
    if (panelTransform) {
        for (engine::Transform* child : panelTransform->Children()) {
            panels.push_back(&child->GetGameObject());
        }
    }
    isReady = true;
    SetTitle();
}

void CtrPanel::Update() {
    if (!isReady || panels.empty()) {
        return;
    }
    const engine::KeyPresses& keys = GetEngine().Module<engine::KeyPresses>();
    // Left wins when both keys are pressed in the same frame, so at most one step is taken.
    if (keys.WasPressed(engine::KeyPresses::Key::LeftArrow)) {
        Click_Prev();
    } else if (keys.WasPressed(engine::KeyPresses::Key::RightArrow)) {
        Click_Next();
    }
}

// With no panels or no title there is nothing to name.
void CtrPanel::SetTitle() {
    // An empty list makes LastIndex -1, so page 0 counts as the last and the next arrow hides.
    const bool atLast = page >= LastIndex();
    Show(arrowBack, atLast || page > 0);
    Show(arrowNext, !atLast);
    if (textTitle && page >= 0 && page <= LastIndex() && panels[static_cast<std::size_t>(page)]) {
        textTitle->SetText(panels[static_cast<std::size_t>(page)]->Name());
    }
}

void CtrPanel::Click_Prev() {
    if (page >= 1 && isReady) {
        Turn(-1);
    }
}

void CtrPanel::Click_Next() {
    if (page < LastIndex()) {
        Turn(1);
    }
}

void CtrPanel::Turn(int step) {
    // Reads page at each call, so it finds the old panel before the step and the new one after.
    // With three panels, going from page 1 to 2 hides panels[1] and shows panels[2].
    const auto at = [this] {
        return page >= 0 && page <= LastIndex() ? panels[static_cast<std::size_t>(page)] : nullptr;
    };
    Show(at(), false);
    page += step;
    Show(at(), true);
    SetTitle();
}
