/*
 * Shows and punches the marker while a sorter reports something available. SetUp goes through Stop
 * first, so each punch starts from a clean state, and the end of the sequence clears the
 * in-process flag through Finish.
 */
#include "game/foundation/Animations/UINotificationAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/interface/upgrades/UpgradePlateSorter.h"

#include <algorithm>

// Null sorters count as unavailable, and an empty list gives false.
bool UINotificationAnimation::AnySorterAvailable() const {
    return std::any_of(_sorters.begin(), _sorters.end(),
                       [](const UpgradePlateSorter* s) { return s && s->IsAvailable(); });
}

void UINotificationAnimation::ShowMarker(bool shown) {
    if (_notificitionIdentificator) {
        _notificitionIdentificator->SetActive(shown);
    }
}

void UINotificationAnimation::Stop() {
    BaseProceduralAnimation::Stop();
    if (_origin) {
        // A punch killed midway would otherwise leave the marker at an odd size.
        _origin->SetLocalScale(engine::Vector3::One());
    }
    // Stopping ends the punch but leaves the marker in view while something is available.
    if (!AnySorterAvailable()) {
        ShowMarker(false);
    }
}

// The punch runs in the animation's sequence, so that a stop ends it wherever the marker is.
void UINotificationAnimation::SetUp() {
    Stop();
    if (!AnySorterAvailable() || !Require(_origin, "_origin")) {
        return;
    }
    SetInProcess(true);
    ShowMarker(true);
    NewSequence()
        .Append(engine::DOPunchScale(*_origin, _punchStrength, _duration, _vibrato, _elasticity))
        .OnComplete([this] { Finish(); });
}

void UINotificationAnimation::Finish() {
    if (GetGameObject().ActiveInHierarchy()) {
        SetInProcess(false);
    }
}
