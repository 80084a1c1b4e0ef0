/*
 * Swaps the view between the zone's camera and the follow camera as the player enters and leaves,
 * and realigns the player's steering to the main camera while the swap blends. Constructor() has
 * to run before Awake(), which checks the references and builds the timer. Both trigger handlers
 * then go through ChangeView(), which restarts that timer.
 */
#include "game/goods/zones/ChangeCameraZone.h"

#include "engine/physics/Collider.h"
#include "game/goods/movement/Player.h"

#include <stdexcept>

void ChangeCameraZone::Constructor(engine::VirtualCamera& followCamera, Player& player,
                                   engine::Camera& camera) {
    _followCamera = &followCamera;
    _player = &player;
    _mainCamera = &camera;
}

void ChangeCameraZone::Awake() {
    if (!_camera) {
        throw std::runtime_error("field '_camera' of ChangeCameraZone on '" + GetGameObject().Name() +
                                 "' is empty");
    }
    // Constructor() sets the player and both cameras together, so testing one pointer covers all
    // three.
    if (!_player) {
        throw std::runtime_error("ChangeCameraZone on '" + GetGameObject().Name() +
                                 "' was not composed: no player, follow camera or scene camera");
    }
    _camera->SetFollow(&_player->GetTransform());
    _changeRelativeTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { SetUpRelativeVariables(); }, _changeRelativeTime);
    // The steering is realigned on the timer's updates as well as at its end, so it turns along
    // with the view instead of jumping once.
    _changeRelativeTimer->UpdateTimeEvent.Subscribe([this](float) { SetUpRelativeVariables(); });
}

// A zone that could not be set up (its error is in the log) has no timer and stays out of the way.
void ChangeCameraZone::OnTriggerEnter(engine::Collider& other) {
    if (auto* player = other.GetComponent<Player>(); player && _changeRelativeTimer) {
        _player = player;
        EnterZone();
        ChangeView(true);
    }
}

void ChangeCameraZone::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<Player>() && _changeRelativeTimer) {
        // `_player` stays set after the exit, because the timer callbacks still steer it while the
        // view blends back.
        LeaveZone();
        ChangeView(false);
    }
}

void ChangeCameraZone::ChangeView(bool toZone) {
    _camera->SetPriority(toZone ? ZONE_PRIORITY : 0);
    _followCamera->SetEnabled(!toZone);
    // With the default 1.5 seconds, leaving 1 second after entering counts a new 1.5, not the
    // remaining 0.5.
    _changeRelativeTimer->Start();
}

void ChangeCameraZone::SetUpRelativeVariables() {
    _player->Mover().SetUpRelativeVariables(_mainCamera->GetTransform());
}
