#include "game/goods/zones/PlayerStandingActivationZone.h"

#include "engine/physics/Collider.h"
#include "game/goods/movement/Player.h"

void PlayerStandingActivationZone::Enable() {
    _isActive = true;
}

void PlayerStandingActivationZone::Disable() {
    _isActive = false;
}

// Activated directly while the count runs, the zone must not fire a second time when it ends.
void PlayerStandingActivationZone::Activate() {
    BaseActivationZone::Activate();
    ShowFill(_fillImage, 0);
    _watchCoroutine.Stop();
    if (_timer) {
        _timer->Stop();
    }
}

void PlayerStandingActivationZone::Awake() {
    _timer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { Activate(); }, _durationToActivate);
}

void PlayerStandingActivationZone::OnEnable() {
    _isActive = true;
}

void PlayerStandingActivationZone::OnTriggerEnter(engine::Collider& other) {
    auto* player = other.GetComponent<Player>();
    if (!player || !_isActive) {
        return;
    }
    _player = player;
    EnterZone();
    // The count starts with the entry: an avatar that arrives standing or coasting, without
    // steering inside, must activate the zone as well.
    _timer->Start();
    _watchCoroutine.Start();
}

void PlayerStandingActivationZone::OnTriggerExit(engine::Collider& other) {
    if (!other.GetComponent<Player>()) {
        return;
    }
    _player = nullptr;
    _timer->Stop();
    _watchCoroutine.Stop();
    LeaveZone();
}

// Each step the avatar takes starts the count from zero, so only standing still for the whole
// duration completes it. A withdrawn zone holds its count at zero: it must not fire, and offered
// again it counts from the start.
engine::Routine PlayerStandingActivationZone::Watch() {
    while (true) {
        if (_player->Mover().IsActive().Value() || !_isActive) {
            _timer->Start();
        }
        ShowFill(_fillImage, Progress(_timer->CurrentTime));
        co_await engine::NextFrame{};
    }
}
