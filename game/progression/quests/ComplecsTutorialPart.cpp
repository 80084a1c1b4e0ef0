/*
 * Chains sub-steps through their completed events: Awake subscribes to each with its list index,
 * and the handler uses that index to start the next one or finish this step.
 */
#include "game/progression/quests/ComplecsTutorialPart.h"

void ComplecsTutorialPart::Awake() {
    BaseTutorialPart::Awake();
    // Held tokens mean an earlier Awake has subscribed; a second round would handle each
    // completion twice.
    if (!_tokens.empty()) {
        return;
    }
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        _tokens.emplace_back(
            _parts[i], _parts[i]->CompletedEvent.Subscribe([this, i](BaseTutorialPart*) { OnPartDone(i); }));
    }
}

void ComplecsTutorialPart::OnDestroy() {
    BaseTutorialPart::OnDestroy();
    for (auto [part, token] : _tokens) {
        part->CompletedEvent.Unsubscribe(token);
    }
    _tokens.clear();
}

void ComplecsTutorialPart::StartWatching() {
    if (!_parts.empty()) {
        _parts.front()->StartTutorPart();
    }
}

void ComplecsTutorialPart::OnPartDone(std::size_t index) {
    if (!IsStarted() || IsComplite()) {
        return;
    }
    // With three sub-steps, index 1 starts index 2, and index 2 finishes the step.
    if (index + 1 < _parts.size()) {
        _parts[index + 1]->StartTutorPart();
    } else {
        Activate();
    }
}
