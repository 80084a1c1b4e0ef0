/*
 * Switches the pointers between storage and loader as the player's stack changes, and finishes on
 * the loader's first stocked event. `Update` does nothing until `StartWatching` sets `_watching`.
 */
#include "game/progression/quests/BringResTutorialPart.h"

void BringResTutorialPart::StartWatching() {
    EndPointersWork();
    _watching = true;
    _loader->StockedEvent.Subscribe(this, &BringResTutorialPart::OnLoaded);
    // The result is ignored because the pointers need a first target even when the choice is
    // unchanged.
    Reselect();
    PointToTarget();
    if (IsTutorial()) {
        SendStartReport();
    }
}

void BringResTutorialPart::Update() {
    if (_watching && Reselect()) {
        PointToTarget();
    }
}

bool BringResTutorialPart::Reselect() {
    bool carrying = _gatherer->Stack().HasItemOfType(_storage->GetConsumableType());
    SetPointerTarget(carrying ? &_loader->GetTransform() : &_storage->GetTransform());
    bool changed = carrying != _loadPart;
    _loadPart = carrying;
    return changed;
}

void BringResTutorialPart::OnLoaded() {
    _watching = false;
    _loader->StockedEvent.Unsubscribe(this, &BringResTutorialPart::OnLoaded);
    if (_isFirstFin) {
        _isFirstFin = false;
        Activate();
    }
}
