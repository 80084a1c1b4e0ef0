/*
 * Filters trigger events by the _gatherers list and keeps the listed colliders now inside in
 * _currentGatherers. An entry switches _colliders on, and the exit that empties the list switches
 * them off.
 */
#include "game/foundation/Utilities/CollidersTurner.h"

#include <algorithm>

void CollidersTurner::Awake() {
    SetCollidersEnabled(false);
}

void CollidersTurner::OnTriggerEnter(engine::Collider& other) {
    if (std::find(_gatherers.begin(), _gatherers.end(), &other) == _gatherers.end()) {
        return;
    }
    // A carrier counts once, however often it is reported.
    if (std::find(_currentGatherers.begin(), _currentGatherers.end(), &other) == _currentGatherers.end()) {
        _currentGatherers.push_back(&other);
    }
    SetCollidersEnabled(true);
}

void CollidersTurner::OnTriggerExit(engine::Collider& other) {
    auto at = std::find(_currentGatherers.begin(), _currentGatherers.end(), &other);
    if (at == _currentGatherers.end()) {
        return;
    }
    _currentGatherers.erase(at);
    // With two carriers inside, the first exit leaves one in the list, so the colliders stay on.
    if (_currentGatherers.empty()) {
        SetCollidersEnabled(false);
    }
}

void CollidersTurner::SetCollidersEnabled(bool enabled) {
    for (engine::Collider* collider : _colliders) {
        // Empty entries in the list are skipped.
        if (collider) {
            collider->SetEnabled(enabled);
        }
    }
}
