/*
 * Runs the countdown of a level's reward inside its LevelModel record and mirrors it on the plate.
 * Setup binds a record and shows it; from then on ChangeTimer takes off one second per tick and
 * saves, until the buttons come on, and GatherReward starts the count again. Hiding the plate
 * stamps _exitTime and leaves a timer on the camera to light the mark, while showing it again
 * charges the time since that stamp. The record is shared, so its remaining seconds and its stamp
 * have to be changed in step.
 */
#include "game/interface/LevelPlate.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/foundation/Utilities/Convertor.h"
#include "game/interface/ShowObject.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

void ShowButton(engine::Button* button, bool shown) {
    if (button) {
        button->GetGameObject().SetActive(shown);
    }
}

} // namespace

// The stamp is not moved here, so a second call before a new stamp would charge the same time
// again.
void LevelPlate::ChargeTimeAway(LevelModel& model) {
    if (!model._isUnlcok || model._progress < MIN_PROGRESS || model._exitTime == engine::DateTimeValue{}) {
        return;
    }
    // Computed in 64 bits so a long absence cannot wrap around. With 600 seconds left, 250 away
    // leave 350 and 1000 away leave -400, which counts as run out because the countdown is tested
    // with <= 0.
    std::int64_t left = std::int64_t{model._timeToReward} -
                        Convertor::CalculateTimeSpanToCurrentMomentInSeconds(model._exitTime);
    model._timeToReward =
        static_cast<std::int32_t>(std::max<std::int64_t>(left, std::numeric_limits<std::int32_t>::min()));
}

void LevelPlate::CloseRecord(LevelModel& model, bool counted) {
    if (!counted) {
        ChargeTimeAway(model);
    }
    // Stamped after the charge, which still needs the old moment.
    model._exitTime = engine::DateTimeValue::Now();
    SaveSystem::Saver::SaveAsync(model, SaveKey(model._level));
}

int LevelPlate::Truncated(float value) {
    // 2^31 is the first float past the int range.
    constexpr float LIMIT = 2147483648.0f;
    // NaN would pass both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= LIMIT) {
        return std::numeric_limits<int>::max();
    }
    // -2^31 itself fits an int, so only values below it are replaced, while 2^31 does not fit and
    // is caught by >= above.
    return value < -LIMIT ? std::numeric_limits<int>::min() : static_cast<int>(value);
}

std::string LevelPlate::RewardText(const LevelModel& model) {
    return "<sprite=0>+" + std::to_string(Truncated(model._progress * static_cast<float>(model._reward)));
}

// Truncation means 100% appears only on real completion: 0.999 gives "99% completed".
std::string LevelPlate::CompletionText(float progress) {
    return std::to_string(Truncated(progress * 100.0f)) + "% completed";
}

bool LevelPlate::Counts(const LevelModel& model) const {
    // Compares the object, not the level number: another record of the same level is not the one
    // counted here.
    return _model.get() == &model && IsActiveAndEnabled() && Pays();
}

void LevelPlate::Setup(std::shared_ptr<LevelModel> model) {
    if (!model || !model->_isUnlcok) {
        SetLockState(true);
        TurnButtons(false);
        return;
    }
    SetLockState(false);
    // Must be set before SetActive below, whose enabled step charges and ticks whatever record
    // _model holds.
    _model = std::move(model);
    bool shown = GetGameObject().ActiveInHierarchy();
    GetGameObject().SetActive(true);
    // Its enabled step has just ticked once; a second tick here would take a second off.
    bool tickedNow = !shown && IsActiveAndEnabled();
    if (_rewardText) {
        _rewardText->SetText(RewardText(*_model));
    }
    if (_slider) {
        _slider->SetValue(_model->_progress);
    }
    if (_compliteText) {
        _compliteText->SetText(CompletionText(_model->_progress));
    }
    if (_model->_progress < MIN_PROGRESS) {
        ShowObject(_timerObject, false);
        TurnButtons(false);
    } else if (_model->_timeToReward > 0) {
        TurnButtons(false);
        ShowObject(_timerObject, true);
        if (!tickedNow) {
            ChangeTimer();
        }
    } else {
        ShowObject(_timerObject, false);
        TurnButtons(true);
    }
}

void LevelPlate::SetLockState(bool locked) {
    if (_icon) {
        _icon->SetColor(locked ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1});
    }
    ShowObject(_unlockedObject, !locked);
    ShowObject(_lockedObject, locked);
}

void LevelPlate::TurnButtons(bool state) {
    ShowButton(_adButton, state);
    ShowButton(_moneyButton, state);
}

void LevelPlate::GatherReward() {
    if (!_model) {
        return;
    }
    // Dropped before the countdown is refilled, since a timer from an earlier close would light
    // the mark for a reward already taken.
    StopNotificationTimer();
    TurnButtons(false);
    ShowObject(_timerObject, true);
    _model->_timeToReward = _model->_maxTimeToReward;
    // The new countdown starts now: a plate hidden since an earlier stamp is not charged for the
    // time before it.
    _model->_exitTime = engine::DateTimeValue::Now();
    Save();
    ChangeTimer();
}

void LevelPlate::TurnOnNotification() {
    if (_model) {
        ShowMark(_model->_timeToReward);
    }
}

// Only ever lights the mark; nothing in this class puts it out.
void LevelPlate::ShowMark(int secondsLeft) {
    if (_notification && _model && _model->_progress >= MIN_PROGRESS && secondsLeft <= 0) {
        _notification->SetActive(true);
    }
}

void LevelPlate::ChangeTimer() {
    if (!_model) {
        return;
    }
    int seconds = _model->_timeToReward;
    if (seconds <= 0) {
        TurnButtons(true);
        ShowObject(_timerObject, false);
        _timer->Stop();
        TurnOnNotification();
    } else {
        if (_timerTextToReward) {
            _timerTextToReward->SetText(Convertor::ConvertSecondsToHMSString(seconds));
        }
        // The label shows the value before the second is taken. At 1 it shows one second and
        // stores 0, and the next tick finds 0 and turns the buttons on.
        _model->_timeToReward = seconds - 1;
        _timer->Start();
    }
    Save();
}

void LevelPlate::OnEnable() {
    // Done even for a plate that pays nothing or has no record yet, which then leaves at the check
    // below.
    StopNotificationTimer();
    if (!Pays()) {
        return;
    }
    ChargeTimeAway(*_model);
    _timer->Stop();
    ChangeTimer();
}

void LevelPlate::OnDisable() {
    if (_model) {
        // Passed as counted, because the ticks already took off the time the plate was on show.
        // This comes before the unloading check, so the record is stamped and saved when the scene
        // ends too.
        CloseRecord(*_model, true);
    }
    // A scene going away has no window to come back to.
    if (GetGameObject().GetScene().IsUnloading()) {
        return;
    }
    if (_model && _model->_timeToReward > 0) {
        StartNotificationTimer();
    } else {
        TurnOnNotification();
    }
}

void LevelPlate::OnDestroy() {
    StopNotificationTimer();
    if (_model) {
        // The plate has not ticked since it was hidden, so that gap is charged here. Hidden with
        // 100 seconds left and destroyed 30 seconds later, the record is saved with 70.
        CloseRecord(*_model, false);
    }
}

// Runs on the main camera, which stays active while the window is closed. When it ends, the
// countdown as it stood at the close has run out.
void LevelPlate::StartNotificationTimer() {
    const engine::CameraBrain* brain = GetEngine().FindModule<engine::CameraBrain>();
    engine::Camera* camera = brain ? brain->MainCamera() : nullptr;
    if (!camera) {
        TurnOnNotification();
        return;
    }
    // ShowMark gets 0 rather than the record's value, since _timeToReward does not tick while the
    // plate is hidden and would still be above zero.
    _notificationTimer = std::make_unique<CoroutineWrapper::Timer>(
        camera, [this] { ShowMark(0); }, static_cast<float>(_model->_timeToReward));
    _notificationTimer->Start();
}

void LevelPlate::StopNotificationTimer() {
    _notificationTimer.reset();
}

// Needs a record: both callers return early without one.
void LevelPlate::Save() const {
    SaveSystem::Saver::SaveAsync(*_model, SaveKey(_model->_level));
}
