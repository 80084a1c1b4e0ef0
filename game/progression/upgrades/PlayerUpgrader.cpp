#include "game/progression/upgrades/PlayerUpgrader.h"

#include "game/foundation/Camera/DirectCamera.h"
#include "game/goods/movement/Player.h"
#include "game/interface/upgrades/UpgradePlateSorter.h"

void PlayerUpgrader::Start() {
    Bind(_playerInfo.SpeedUpgradeInfo().GetUpgradePanel(), &PlayerUpgrader::UpgradePlayerSpeed);
    Bind(_playerInfo.CapacityUpgradeInfo().GetUpgradePanel(), &PlayerUpgrader::UpgradePlayerCapacity);
    _playerInfo.UpgradableObject = _player;
    _playerInfo.Init(SaveKey());
    UpgradingEvent.Subscribe(this, &PlayerUpgrader::CheckPlayerActivity);
    if (_playerInfo.UpgadeSorter()) {
        _playerInfo.UpgadeSorter()->Sort(_playerInfo);
    }
}

void PlayerUpgrader::UpgradePlayerSpeed() {
    if (_playerInfo.UpgradeSpeed(_player)) {
        TargetToPlayer();
    }
}

void PlayerUpgrader::UpgradePlayerCapacity() {
    if (_playerInfo.UpgradeCapacity(_player)) {
        TargetToPlayer();
    }
}

// The player is the fly-over camera's home, so this is a zoom in place; the particle waits for
// that zoom, not for a flight's event.
void PlayerUpgrader::TargetToPlayer() {
    BeginShow();
    AttachParticle(_player->GetTransform());
    _directCamera->AddTarget(&_player->GetTransform(), true, [this] { PlayParticle(); });
}
