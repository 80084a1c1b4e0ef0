/*
 * Opening freezes the clip at its start; closing lets it run while a timer counts down to the
 * closed event.
 */
#include "game/foundation/Animations/BoxAnimation.h"

void BoxAnimation::Awake() {
    BaseProceduralAnimation::Awake();
    _closeTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { ClosedEvent.Raise(); }, _duration);
}

void BoxAnimation::Open() {
    // Reopening in time cancels the closed event still pending.
    if (_closeTimer && _closeTimer->IsProcessing()) {
        _closeTimer->Stop();
    }
    if (_animator) {
        _animator->Play(STATE, 0, 0);
        _animator->SetSpeed(0);
    }
}

void BoxAnimation::Close() {
    _isOpen = false;
    if (_animator) {
        _animator->SetSpeed(1);
    }
    if (_closeTimer) {
        _closeTimer->Start();
    }
}
