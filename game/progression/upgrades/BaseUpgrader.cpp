/*
 * Activates an upgrader and brackets its camera shows. Activation comes from the hiring place's
 * CompleteHiringEvent or from CheckPlayerActivity, and OnActivate decides what it does. Compose
 * supplies the player, cameras and menu; BeginShow then switches control off and waits for the
 * fly-over camera's FinishEvent, on which EndShow gives it back.
 */
#include "game/progression/upgrades/BaseUpgrader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/goods/movement/Player.h"
#include "game/interface/UIMenu.h"
#include "game/progression/places/HiringWorkerPlace.h"

void BaseUpgrader::Activate() {
    if (_activating) {
        return;
    }
    // Set around OnActivate, because the handlers it raises run inside this call and may come back
    // to Activate.
    _activating = true;
    OnActivate();
    _activating = false;
}

void BaseUpgrader::CheckPlayerActivity() {
    if (_player && !_player->Mover().IsActive().Value()) {
        Activate();
    }
}

void BaseUpgrader::Awake() {
    if (_hiringPlace) {
        _hiringPlace->CompleteHiringEvent.Subscribe(this, &BaseUpgrader::Activate);
    }
}

void BaseUpgrader::OnDestroy() {
    if (_hiringPlace) {
        _hiringPlace->CompleteHiringEvent.Unsubscribe(this, &BaseUpgrader::Activate);
    }
    // `_showing` is true exactly while EndShow is subscribed, so this drops the camera's link to
    // an upgrader destroyed in the middle of a show.
    if (_showing && _directCamera) {
        _directCamera->FinishEvent.Unsubscribe(this, &BaseUpgrader::EndShow);
    }
}

void BaseUpgrader::Compose(Player& player, DirectCamera& dCamera, FollowCamera& fCamera, UIMenu& menu) {
    _player = &player;
    _directCamera = &dCamera;
    _followCamera = &fCamera;
    _menu = &menu;
    // Read here, before a show changes the follow camera's speed, so it can be put back
    // afterwards.
    _standingSpeed = fCamera.CameraSpeed();
}

void BaseUpgrader::BeginShow() {
    if (_menu) {
        _menu->Close();
        _menu->GetGameObject().SetActive(false);
    }
    if (_followCamera) {
        _followCamera->SetEnabled(false);
    }
    if (_player) {
        _player->Mover().Disable();
    }
    // A second show begun before the first has finished keeps the one subscription, so EndShow
    // runs once for both.
    if (_directCamera && !_showing) {
        _showing = true;
        _directCamera->FinishEvent.Subscribe(this, &BaseUpgrader::EndShow);
    }
}

void BaseUpgrader::EndShow() {
    _showing = false;
    // Each show subscribes anew, so the link is dropped here; otherwise the next finish of this
    // shared camera would call EndShow without a show of this upgrader.
    _directCamera->FinishEvent.Unsubscribe(this, &BaseUpgrader::EndShow);
    if (_menu) {
        _menu->Open();
    }
    if (_followCamera) {
        _followCamera->SetEnabled(true);
    }
    if (_player) {
        _player->Mover().Enable();
    }
}

void BaseUpgrader::AttachParticle(engine::Transform& target) {
    if (!_characterUpgraderParticle) {
        return;
    }
    engine::Transform& particle = _characterUpgraderParticle->GetGameObject().GetTransform();
    // The particle stays a child of the last target, so it moves along with it until another call
    // gives it a new parent.
    particle.SetParent(&target, false);
    particle.SetLocalPosition(engine::Vector3{});
}

void BaseUpgrader::PlayParticle() const {
    if (_characterUpgraderParticle) {
        _characterUpgraderParticle->Play();
    }
}
