/*
 * Keeps a pointer to the first open step in the list and picks it anew whenever a listed step
 * completes. Awake subscribes and makes the first pick; starting runs the picked step, or finishes
 * this one if the pick is null.
 */
#include "game/progression/quests/RouterTutorialPart.h"

#include <algorithm>

void RouterTutorialPart::Awake() {
    BaseTutorialPart::Awake();
    // A second Awake would otherwise subscribe again and reroute twice for one completion.
    if (_listening) {
        return;
    }
    _listening = true;
    for (BaseTutorialPart* part : _parts) {
        if (part) {
            part->CompletedEvent.Subscribe(this, &RouterTutorialPart::Reroute);
        }
    }
    PickCurrent();
}

void RouterTutorialPart::OnDestroy() {
    BaseTutorialPart::OnDestroy();
    for (BaseTutorialPart* part : _parts) {
        if (part) {
            part->CompletedEvent.Unsubscribe(this, &RouterTutorialPart::Reroute);
        }
    }
}

void RouterTutorialPart::StartWatching() {
    if (_currentPart) {
        _currentPart->StartTutorPart();
    } else {
        Activate();
    }
}

void RouterTutorialPart::Reroute(BaseTutorialPart* done) {
    if (done) {
        done->CompletedEvent.Unsubscribe(this, &RouterTutorialPart::Reroute);
    }
    PickCurrent();
    // Completions before this step runs only change the pick. With A done early, B is picked but
    // not started until this step starts.
    if (IsStarted() && InProgress() && !IsComplite()) {
        StartWatching();
    }
}

// A listed step whose object is still inactive has not read its record yet.
void RouterTutorialPart::PickCurrent() {
    // Records come first, because the search below asks each step whether it is complete.
    for (BaseTutorialPart* part : _parts) {
        if (part && !part->HasModel()) {
            part->CreateModel();
        }
    }
    auto open = std::find_if(_parts.begin(), _parts.end(),
                             [](const BaseTutorialPart* part) { return part && !part->IsComplite(); });
    _currentPart = open == _parts.end() ? nullptr : *open;
}
