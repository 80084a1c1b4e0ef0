/*
 * Runs an offer on three waits: a chance timer raises it, a countdown withdraws it, and a longer
 * wait can stand in for the first. They stay idle until the order generator's event calls Setup,
 * which makes the timers and then watches the cars. After that a car going out stops new offers,
 * its return restarts them, and using the zone ends the offer and calls a car.
 */
#include "game/progression/bonus/CarCalling.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void CarCalling::Awake() {
    if (_orderGenerator) {
        _orderGenerator->FinishAddConsumableEvent.Subscribe(this, &CarCalling::Setup);
    }
    if (_activationZone) {
        _activationZone->Disable();
    }
    if (_rewardNotification) {
        _rewardNotification->SetActive(false);
    }
    _nextTarget = &GetTransform();
}

void CarCalling::OnDestroy() {
    // The token is zero until Setup registers the observer, which captures `this` and so must not
    // outlive it.
    if (_activeToken && _carGenerator) {
        _carGenerator->StopObservingActive(_activeToken);
    }
}

void CarCalling::Setup() {
    GetEngine().GetLog().Info("setup");
    // Setup runs once: a second run would overwrite the token and leave the first observer with no
    // way to remove it.
    _orderGenerator->FinishAddConsumableEvent.Unsubscribe(this, &CarCalling::Setup);
    _generateRewardTimer = std::make_unique<CoroutineWrapper::TimerWithProbability>(
        this, [this] { GenerateReward(); }, _duration, _probabilityToStart);
    _generateRewardTimer->Start();
    _cancelRewardTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { CancelReward(); }, _cancelDuration);
    if (_carGenerator) {
        // Comes after the timers are made, because TurnTimer uses the offer timer.
        _activeToken = _carGenerator->ObserveActive([this](const bool& active) { TurnTimer(active); });
    }
}

// While a car is out no offer comes; once it is back the next one is a whole period away.
void CarCalling::TurnTimer(const bool& active) {
    // Dropped on either change, so the longer wait cannot run beside the restarted timer.
    _delayedOffer.Stop();
    if (active) {
        GetEngine().GetLog().Info("generate stop");
        _generateRewardTimer->Stop();
    } else {
        GetEngine().GetLog().Info("generate start");
        _generateRewardTimer->Start();
    }
}

// An offer made while one is up only starts its withdrawal countdown again.
void CarCalling::GenerateReward() {
    if (_player && !_player->AvailableForCameraMove()) {
        GetEngine().GetLog().Info("car fail");
        return;
    }
    _inProcess = true;
    if (_activationZone) {
        _activationZone->Enable();
        // Repeated offers keep a single subscription.
        if (!_activationZone->ActivatingEvent.Contains(this, &CarCalling::GetReward)) {
            _activationZone->ActivatingEvent.Subscribe(this, &CarCalling::GetReward);
        }
    }
    _cancelRewardTimer->Start();
    if (_rewardNotification) {
        _rewardNotification->SetActive(true);
    }
    ActivationZoneActivatedEvent.Raise();
}

void CarCalling::GetReward(BaseActivationZone&) {
    CancelReward();
    if (_carGenerator) {
        _carGenerator->Generate();
    }
}

void CarCalling::CancelReward() {
    _inProcess = false;
    _cancelRewardTimer->Stop();
    if (_rewardNotification) {
        _rewardNotification->SetActive(false);
    }
    if (_activationZone) {
        _activationZone->Disable();
        _activationZone->ActivatingEvent.Unsubscribe(this, &CarCalling::GetReward);
    }
}

void CarCalling::RecalculateSpawnTimeWithAdditional() {
    if (!_generateRewardTimer) {
        return;
    }
    _generateRewardTimer->Stop();
    _delayedOffer.Start();
}

engine::Routine CarCalling::DelayedOffer() {
    engine::Random& random = GetEngine().GetRandom();
    do {
        // With a period of 60 and an extra delay of 30, each draw comes after 90 seconds, and a
        // failed draw waits the full 90 again.
        co_await engine::WaitSeconds{_duration + _additionalSpawnDelay};
    } while (!(_probabilityToStart >= random.Value()));
    // Restarted before the offer, so regular offers go on even if GenerateReward turns back
    // because of the player.
    _generateRewardTimer->Start();
    GenerateReward();
}
