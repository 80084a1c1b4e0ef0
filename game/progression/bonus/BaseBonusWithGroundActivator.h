#pragma once

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/zones/BaseActivationZone.h"
#include "game/interface/BonusRewardMenu.h"
#include "game/progression/bonus/AvailablePositions.h"
#include "game/progression/bonus/BaseBonusWithTimer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A bonus that shows up on the floor at one of its spawn points: standing on it opens the bonus
// popup, whose ad pays for it. While no ad is ready it stays off the floor and looks again every
// few seconds, with one such wait at a time. A granted bonus leaves the floor while its effect runs.
class BaseBonusWithGroundActivator : public BaseBonusWithTimer {
  public:
    static constexpr float AD_RETRY_SECONDS = 5;

    BonusRewardMenu* RewardMenu() const { return _rewardMenu; }
    BaseActivationZone* ActivationZone() const { return _activationZone; }
    // The spawn point in use; null while the bonus is not on the floor.
    engine::Transform* CurrentPosition() const { return _currentPosition; }
    bool WaitsForAd() const { return _retryCoroutine.IsProcessing(); }

    void Awake() override;
    bool Prepare() override;
    void Activate() override;
    void Deactivate() override;
    void Finish() override;
    // Takes the bonus off the floor and gives its point back; nothing when it is not there.
    virtual void ForceFinish();
    // Withdraws the offer at once.
    void ForceDeactivate();
    // Without a zone or spawn points the bonus could never be put on the floor.
    std::optional<FieldFault> Validate() const {
        return FirstEmpty({{"_activationZone", _activationZone}, {"_positions", _positions}});
    }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseBonusWithTimer>();
        t.Field("_activationZone", &BaseBonusWithGroundActivator::_activationZone)
            .Field("_positions", &BaseBonusWithGroundActivator::_positions)
            .Field("_rewardMenu", &BaseBonusWithGroundActivator::_rewardMenu)
            .Field("_models", &BaseBonusWithGroundActivator::_models)
            .Field("_icons", &BaseBonusWithGroundActivator::_icons)
            .Field("_despawnDistance", &BaseBonusWithGroundActivator::_despawnDistance)
            .Within(0)
            .Method("ForceDeactivate", &BaseBonusWithGroundActivator::ForceDeactivate);
    }

  protected:
    BaseBonusWithGroundActivator() = default;

    BaseActivationZone* _activationZone = nullptr;
    AvailablePositions* _positions = nullptr;
    ::BonusRewardMenu* _rewardMenu = nullptr;
    std::vector<engine::GameObject*> _models;
    std::vector<std::string> _icons;
    float _despawnDistance = 3;

  private:
    engine::Routine CheckRev();
    void WaitForAd();
    engine::Routine StayUp();
    // The offer is over: neither its time nor its wait for an ad goes on.
    void EndOffer();
    // Puts the bonus on the floor; false when no spawn point is free.
    bool Place();
    // Gives up an offer that could not be put on the floor.
    void DropOffer();
    void InvokeMenu(BaseActivationZone& zone);
    void InvokeReward();
    void OnClickInter();
    void FinishOnLeave(BaseActivationZone& zone);
    bool PlayerInZone() const;
    bool PlayerNear() const;
    void ShowAdLook(bool ready) const;
    void SetZoneShown(bool shown) const;

    engine::Transform* _currentPosition = nullptr;
    bool _isActivated = false;
    bool _menuOpened = false;
    int _modelIndex = 0;
    CoroutineWrapper::CoroutineObject _retryCoroutine{this, [this] { return CheckRev(); }};
    // Runs on the player, as the offer timer does: another while of the offer with the player at it.
    std::unique_ptr<CoroutineWrapper::CoroutineObject> _stayCoroutine;
};
