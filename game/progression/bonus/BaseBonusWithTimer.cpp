#include "game/progression/bonus/BaseBonusWithTimer.h"

#include "game/foundation/Utilities/TimeText.h"

void BaseBonusWithTimer::Awake() {
    _timer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { Finish(); }, _duration);
    _timer->UpdateTimeEvent.Subscribe(this, &BaseBonusWithTimer::UpdateTimer);
    // The offer timer runs on the player, so it goes on while the bonus's own object is off.
    if (!_deactivateTimer) {
        engine::Component* owner = _player ? static_cast<engine::Component*>(_player) : this;
        _deactivateTimer = std::make_unique<CoroutineWrapper::Timer>(
            owner, [this] { Deactivate(); }, _deactivateTime);
    }
}

bool BaseBonusWithTimer::Prepare() {
    _inProgress = true;
    PrepareEvent.Raise(*this);
    if (!(_duration > 0)) {
        ShowOnLabels("");
        return false;
    }
    ShowOnLabels(MinutesSecondsText(_duration));
    if (_deactivateTimer) {
        _deactivateTimer->Start();
    }
    return true;
}

void BaseBonusWithTimer::UpdateTimer(float elapsed) {
    ShowOnLabels(MinutesSecondsText(_duration - elapsed));
}

void BaseBonusWithTimer::Activate() {
    ActivateEvent.Raise(*this);
    if (_timer) {
        _timer->Start();
    }
    if (_deactivateTimer) {
        _deactivateTimer->Stop();
    }
}

void BaseBonusWithTimer::Deactivate() {
    // A stopped timer starts its next offer from zero; the effect of an earlier grant goes on.
    if (_deactivateTimer) {
        _deactivateTimer->Stop();
    }
    _inProgress = EffectRuns();
    DeactivateEvent.Raise(*this);
}

void BaseBonusWithTimer::ShowOnLabels(const std::string& text) {
    for (engine::Text* label : _timerTexts) {
        if (label) {
            label->SetText(text);
        }
    }
}
