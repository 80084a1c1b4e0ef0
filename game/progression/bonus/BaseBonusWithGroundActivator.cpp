#include "game/progression/bonus/BaseBonusWithGroundActivator.h"

#include "engine/core/Engine.h"
#include "game/interface/ads/AdsManager.h"

namespace {

bool AdReady(engine::Engine& engine) {
    AdsManagement::AdsManager* ads = AdsManagement::AdsManager::AdsManagerInstance(engine);
    return ads && ads->CheckRewardedAd();
}

} // namespace

void BaseBonusWithGroundActivator::Awake() {
    BaseBonusWithTimer::Awake();
    engine::Component* owner = _player ? static_cast<engine::Component*>(_player) : this;
    _stayCoroutine = std::make_unique<CoroutineWrapper::CoroutineObject>(owner, [this] { return StayUp(); });
}

// An offer made again while the bonus is on the floor keeps its place and its listeners.
bool BaseBonusWithGroundActivator::Prepare() {
    if (_stayCoroutine) {
        _stayCoroutine->Stop();
    }
    BaseBonusWithTimer::Prepare();
    if (_currentPosition) {
        return true;
    }
    if (!AdReady(GetEngine())) {
        WaitForAd();
        return false;
    }
    if (!Place()) {
        DropOffer();
        return false;
    }
    return true;
}

// Only a pending offer looks again: every way of withdrawing it stops the wait.
engine::Routine BaseBonusWithGroundActivator::CheckRev() {
    while (true) {
        co_await engine::WaitSeconds{AD_RETRY_SECONDS};
        if (AdReady(GetEngine())) {
            break;
        }
        SetZoneShown(false);
        ShowAdLook(false);
    }
    if (!_currentPosition && !Place()) {
        DropOffer();
    }
}

// One wait at a time: a new one replaces the one under way.
void BaseBonusWithGroundActivator::WaitForAd() {
    SetZoneShown(false);
    ShowAdLook(false);
    _retryCoroutine.Start();
}

engine::Routine BaseBonusWithGroundActivator::StayUp() {
    co_await engine::WaitSeconds{_deactivateTime};
    Deactivate();
}

void BaseBonusWithGroundActivator::EndOffer() {
    _retryCoroutine.Stop();
    if (_stayCoroutine) {
        _stayCoroutine->Stop();
    }
}

bool BaseBonusWithGroundActivator::Place() {
    engine::Transform* point = _positions ? _positions->GetPosition() : nullptr;
    if (!point || !_activationZone) {
        GetEngine().GetLog().Warning("the bonus '" + GetGameObject().Name() +
                                     "' has no free spawn point; its offer is given up");
        return false;
    }
    _currentPosition = point;
    if (auto* ads = AdsManagement::AdsManager::AdsManagerInstance(GetEngine())) {
        ads->SetRewardedPlacement(this);
    }
    SetZoneShown(true);
    _activationZone->ActivatingEvent.Subscribe(this, &BaseBonusWithGroundActivator::InvokeMenu);
    _activationZone->GetTransform().SetPosition(point->Position());
    if (!_models.empty()) {
        _modelIndex = GetEngine().GetRandom().Range(0, static_cast<int>(_models.size()));
        if (engine::GameObject* model = _models[static_cast<std::size_t>(_modelIndex)]) {
            model->SetActive(true);
        }
    }
    ShowAdLook(true);
    return true;
}

void BaseBonusWithGroundActivator::DropOffer() {
    EndOffer();
    if (_deactivateTimer) {
        _deactivateTimer->Stop();
    }
    _inProgress = EffectRuns();
}

// The popup is shared by every floor bonus, so its buttons answer this bonus only while its
// popup is up.
void BaseBonusWithGroundActivator::InvokeMenu(BaseActivationZone&) {
    if (!_rewardMenu) {
        return;
    }
    _menuOpened = true;
    if (!_rewardMenu->ButtonReward()->ClickedEvent.Contains(this,
                                                            &BaseBonusWithGroundActivator::InvokeReward)) {
        _rewardMenu->ButtonReward()->ClickedEvent.Subscribe(this,
                                                            &BaseBonusWithGroundActivator::InvokeReward);
        _rewardMenu->ButtonIntersition()->ClickedEvent.Subscribe(this,
                                                                 &BaseBonusWithGroundActivator::OnClickInter);
    }
    const auto index = static_cast<std::size_t>(_modelIndex);
    _rewardMenu->OpenGatherRewardMenu(_bonusName, index < _icons.size() ? _icons[index] : std::string());
}

// With no ad to show, the popup's buttons keep answering this bonus and show the loading look.
void BaseBonusWithGroundActivator::InvokeReward() {
    _rewardMenu->ButtonReward()->ClickedEvent.Unsubscribe(this, &BaseBonusWithGroundActivator::InvokeReward);
    _rewardMenu->ButtonIntersition()->ClickedEvent.Unsubscribe(this,
                                                               &BaseBonusWithGroundActivator::OnClickInter);
    AdsManagement::AdsManager* ads = AdsManagement::AdsManager::AdsManagerInstance(GetEngine());
    if (!ads || !ads->ShowRewarded(this)) {
        _rewardMenu->ButtonReward()->ClickedEvent.Subscribe(this,
                                                            &BaseBonusWithGroundActivator::InvokeReward);
        _rewardMenu->ButtonIntersition()->ClickedEvent.Subscribe(this,
                                                                 &BaseBonusWithGroundActivator::OnClickInter);
        ShowAdLook(false);
    }
}

void BaseBonusWithGroundActivator::OnClickInter() {
    _menuOpened = false;
    ForceDeactivate();
}

void BaseBonusWithGroundActivator::ForceDeactivate() {
    EndOffer();
    BaseBonusWithTimer::Deactivate();
    ForceFinish();
}

void BaseBonusWithGroundActivator::Activate() {
    _isActivated = true;
    EndOffer();
    BaseBonusWithTimer::Activate();
    ForceFinish();
}

// An offer that runs out, or whose ad closed without reward, stays up for another while as long
// as the player is at it.
void BaseBonusWithGroundActivator::Deactivate() {
    if (_stayCoroutine && !_isActivated && ((_menuOpened && PlayerInZone()) || PlayerNear())) {
        if (_deactivateTimer) {
            _deactivateTimer->Stop();
        }
        _stayCoroutine->Start();
        return;
    }
    ForceDeactivate();
}

// The offer is not taken away from under the player: the end waits until the player leaves.
void BaseBonusWithGroundActivator::Finish() {
    if (PlayerInZone() && !_isActivated) {
        if (!_activationZone->LeavingEvent.Contains(this, &BaseBonusWithGroundActivator::FinishOnLeave)) {
            _activationZone->LeavingEvent.Subscribe(this, &BaseBonusWithGroundActivator::FinishOnLeave);
        }
        return;
    }
    BaseBonus::Finish();
    ForceFinish();
}

void BaseBonusWithGroundActivator::FinishOnLeave(BaseActivationZone& zone) {
    zone.LeavingEvent.Unsubscribe(this, &BaseBonusWithGroundActivator::FinishOnLeave);
    Finish();
}

// A zone switched off reports no leave, so it is left here: otherwise it would still count the
// player as standing in it and hold the end of the effect back for good.
void BaseBonusWithGroundActivator::ForceFinish() {
    if (!_currentPosition) {
        return;
    }
    _menuOpened = false;
    _isActivated = false;
    _activationZone->LeavingEvent.Unsubscribe(this, &BaseBonusWithGroundActivator::FinishOnLeave);
    _activationZone->ActivatingEvent.Unsubscribe(this, &BaseBonusWithGroundActivator::InvokeMenu);
    if (_rewardMenu) {
        _rewardMenu->ButtonReward()->ClickedEvent.Unsubscribe(this,
                                                              &BaseBonusWithGroundActivator::InvokeReward);
        _rewardMenu->ButtonIntersition()->ClickedEvent.Unsubscribe(
            this, &BaseBonusWithGroundActivator::OnClickInter);
    }
    SetZoneShown(false);
    if (_activationZone->IsEntered()) {
        _activationZone->LeaveZone();
    }
    _positions->AddPosition(_currentPosition);
    _currentPosition = nullptr;
    for (engine::GameObject* model : _models) {
        if (model) {
            model->SetActive(false);
        }
    }
}

bool BaseBonusWithGroundActivator::PlayerInZone() const {
    return _currentPosition && _activationZone->IsEntered();
}

// Measured to the offer itself, that is to the zone at its spawn point.
bool BaseBonusWithGroundActivator::PlayerNear() const {
    return _player && _currentPosition &&
           engine::Vector3::Distance(_player->Position(), _activationZone->GetTransform().Position()) <=
               _despawnDistance;
}

void BaseBonusWithGroundActivator::ShowAdLook(bool ready) const {
    if (_rewardMenu && _rewardMenu->AdsButtonReward()) {
        _rewardMenu->AdsButtonReward()->AdsCheck(ready);
    }
}

void BaseBonusWithGroundActivator::SetZoneShown(bool shown) const {
    if (_activationZone) {
        _activationZone->GetGameObject().SetActive(shown);
    }
}
