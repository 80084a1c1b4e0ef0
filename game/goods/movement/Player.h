#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/movement/IPlayerPosition.h"
#include "game/goods/movement/PlayerMover.h"
#include "game/progression/IUpgradable.h"

#include <functional>

class Catcher;
class ThiefSpawner;

// The avatar as the rest of the level reaches it: its carrier and wallet, its steering, its
// upgrades, the quest target it is guided to, camera shows, and the catch mode against the thief.
// It records the level being played and, when the scene ends, whether a level switch is under way.
class Player final : public engine::Component, public IUpgradable, public IPlayerPosition {
  public:
    static constexpr int TARGET_FRAME_RATE = 60;

    // Raised just before the guidance target changes, also to the same target.
    engine::Event<> ChangeTargetEvent;

    PlayerGatherer& Gatherer() const { return *_gatherer; }
    PlayerMover& Mover() const { return *_mover; }
    engine::Transform* NextTarget() const { return _nextTarget; }
    void SetNextTarget(engine::Transform* target);
    bool IsTransition() const { return _isTransition; }
    void SetIsTransition(bool value) { _isTransition = value; }

    void UpgradeSpeed(float speedValue) override;
    void UpgradeCapacity(int capacityValue) override;
    engine::Vector3 Position() const override;
    // Steering and the follow camera off, then a fly-over to `target` and back; `onZoomedIn` runs
    // when the camera has zoomed in at the target (at once without a fly-over camera).
    void WatchAnimation(engine::Transform* target, std::function<void()> onZoomedIn = {});
    // May a camera show start now.
    bool AvailableForCameraMove() const;
    void EnableCatcherMode() { TurnCatchMode(true); }
    void TurnCatchMode(bool value);
    void DisableCatcherMode();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class B> static void Describe(B& t) {
        t.Field("_followCamera", &Player::_followCamera)
            .Field("_directCamera", &Player::_directCamera)
            .Field("_gatherer", &Player::_gatherer)
            .Field("_mover", &Player::_mover)
            .Field("_catcher", &Player::_catcher)
            .Field("_thiefSpawner", &Player::_thiefSpawner)
            .Field("_notAvailableDistance", &Player::_notAvailableDistance)
            .Field("_nextTarget", &Player::_nextTarget);
    }

  private:
    void RecalculateSpawnTime();
    void ShowCatcher(bool shown) const;
    bool ThiefInProcess() const;
    bool FarFromNextTarget() const;
    void LogRefusal() const;

    FollowCamera* _followCamera = nullptr;
    DirectCamera* _directCamera = nullptr;
    PlayerGatherer* _gatherer = nullptr;
    PlayerMover* _mover = nullptr;
    Catcher* _catcher = nullptr;
    ThiefSpawner* _thiefSpawner = nullptr;
    float _notAvailableDistance = 0;
    engine::Transform* _nextTarget = nullptr;
    bool _isTransition = false;
};
