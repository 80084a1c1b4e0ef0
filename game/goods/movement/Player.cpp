/*
 * Joins the avatar's mover, carrier, cameras and catcher for the rest of the level. When a thief
 * spawner is set, Awake wires the events: a new guidance target recalculates the spawn time, and a
 * catch ends the catch mode. AvailableForCameraMove weighs the camera, the guidance target and the
 * thief before a show may start. Start and OnDestroy write the level index and the transition flag
 * to the preferences.
 */
#include "game/goods/movement/Player.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/customers/Catcher.h"
#include "game/customers/Thief.h"
#include "game/customers/ThiefSpawner.h"
#include "game/foundation/Boot/LevelPreferences.h"

#include <string>
#include <utility>

namespace {
std::string BoolText(bool value) {
    return value ? "True" : "False";
}
} // namespace

void Player::SetNextTarget(engine::Transform* target) {
    // Raised before the assignment, so a handler that reads NextTarget still gets the old target.
    ChangeTargetEvent();
    _nextTarget = target;
}

void Player::UpgradeSpeed(float speedValue) {
    if (_mover && _mover->Agent()) {
        _mover->Agent()->SetSpeed(speedValue);
    }
}

void Player::UpgradeCapacity(int capacityValue) {
    if (_gatherer) {
        _gatherer->Stack().UpgradeCapacity(capacityValue);
    }
}

engine::Vector3 Player::Position() const {
    return GetTransform().Position();
}

void Player::WatchAnimation(engine::Transform* target, std::function<void()> onZoomedIn) {
    if (_mover) {
        _mover->Disable();
    }
    if (_followCamera) {
        _followCamera->SetEnabled(false);
    }
    if (_directCamera) {
        _directCamera->AddTarget(target, true, std::move(onZoomedIn));
    } else if (onZoomedIn) {
        onZoomedIn();
    }
}

bool Player::AvailableForCameraMove() const {
    // Without a thief spawner none of the checks below apply, not even the one for a busy camera.
    if (!_thiefSpawner) {
        return true;
    }
    const bool cameraBusy = _directCamera && _directCamera->InProcess();
    // The avatar's own transform needs its own test: its distance to itself is 0, which
    // FarFromNextTarget would count as near.
    if (!cameraBusy && (_nextTarget == &GetTransform() || FarFromNextTarget()) && !ThiefInProcess()) {
        return true;
    }
    LogRefusal();
    return false;
}

void Player::TurnCatchMode(bool value) {
    ShowCatcher(value);
    if (_gatherer) {
        _gatherer->TurnCatcher(value);
    }
}

void Player::DisableCatcherMode() {
    if (_gatherer) {
        _gatherer->Catch();
    }
    ShowCatcher(false);
}

void Player::ShowCatcher(bool shown) const {
    if (_catcher) {
        _catcher->GetGameObject().SetActive(shown);
    }
}

bool Player::ThiefInProcess() const {
    return _thiefSpawner && _thiefSpawner->Thief().InProcess();
}

void Player::Awake() {
    for (auto [field, set] :
         {std::pair{"_gatherer", _gatherer != nullptr}, std::pair{"_mover", _mover != nullptr}}) {
        if (!set) {
            GetEngine().GetLog().Error("Player '" + GetGameObject().Name() + "': field " + field +
                                       " is not set");
        }
    }
    if (!_thiefSpawner) {
        return;
    }
    if (_catcher) {
        _catcher->CatchedEvent.Subscribe(this, &Player::DisableCatcherMode);
    }
    // Subscribed before the first SetNextTarget, so that call already recalculates the spawn time.
    ChangeTargetEvent.Subscribe(this, &Player::RecalculateSpawnTime);
    SetNextTarget(&GetTransform());
}

void Player::Start() {
    engine::Engine& engine = GetEngine();
    if (engine::Scene* scene = engine.Scenes().ActiveScene()) {
        engine.Prefs().SetInt(LevelPreferences::PLAYER_LEVEL, scene->BuildIndex());
    }
    engine.SetTargetFrameRate(TARGET_FRAME_RATE);
}

void Player::OnDestroy() {
    if (_catcher) {
        _catcher->CatchedEvent.Unsubscribe(this, &Player::DisableCatcherMode);
    }
    GetEngine().Prefs().SetInt(LevelPreferences::IS_TRANSITION, _isTransition ? 1 : 0);
}

void Player::RecalculateSpawnTime() {
    // No null check is needed, since Awake subscribes this handler only after it has found a
    // spawner.
    _thiefSpawner->RecalculateSpawnTimeWithAdditional();
}

bool Player::FarFromNextTarget() const {
    if (!_nextTarget) {
        return true;
    }
    const engine::Vector3 apart = Position() - _nextTarget->Position();
    // Both sides are squared to save a root. With a distance of 5, an offset of (3, 0, 4) gives 25
    // > 25, which is false, so a target exactly at the limit counts as near.
    return apart.SqrMagnitude() > _notAvailableDistance * _notAvailableDistance;
}

void Player::LogRefusal() const {
    engine::Log& log = GetEngine().GetLog();
    const bool cameraBusy = _directCamera && _directCamera->InProcess();
    log.Info("camera in proc " + BoolText(cameraBusy));
    // A null target counts as far, so the name is read only when there is a target.
    log.Info("too close " + (FarFromNextTarget() ? std::string() : _nextTarget->GetGameObject().Name()));
    log.Info("car in proc ");
    log.Info("thif in proc " + BoolText(ThiefInProcess()));
}
