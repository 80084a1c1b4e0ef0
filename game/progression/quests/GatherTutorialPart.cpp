/*
 * Counts goods by pairing two events: a push onto the carrier's stack sets a flag, and the next
 * gather event uses it up and counts one if the type matches. Reaching the goal drops both
 * subscriptions and finishes the step.
 */
#include "game/progression/quests/GatherTutorialPart.h"

#include "game/goods/gatherers/PlayerGatherer.h"

#include <cmath>

void GatherTutorialPart::StartWatching() {
    if (!_gatherer) {
        return;
    }
    _gatherer->Stack().SuccessPushEvent.Subscribe(this, &GatherTutorialPart::OnTaken);
    _gatherer->GatherEvent.Subscribe(this, &GatherTutorialPart::OnGathered);
}

void GatherTutorialPart::OnGathered(ConsumableType type) {
    // Money is credited without going onto the pile.
    bool taken = _taken || type == ConsumableType::Money;
    // Cleared before the type test, so a push of other goods cannot count for a later gather
    // event.
    _taken = false;
    if (type != _consumableType || !taken) {
        return;
    }
    ++_currentCount;
    SetComplitePart(static_cast<float>(_currentCount / _count));
    OnUpgradeProgress();
    if (std::abs(GetProgress() - 1) < 1e-5f) {
        StopWatching();
        Activate();
        SetComplitePart(FINISHED);
    }
}

void GatherTutorialPart::StopWatching() {
    _gatherer->Stack().SuccessPushEvent.Unsubscribe(this, &GatherTutorialPart::OnTaken);
    _gatherer->GatherEvent.Unsubscribe(this, &GatherTutorialPart::OnGathered);
}
