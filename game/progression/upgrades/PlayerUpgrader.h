#pragma once

#include "engine/camera/Camera.h"
#include "game/progression/upgrades/BaseUpgrader.h"
#include "game/progression/upgrades/UpgradableObjectInfo.h"

// The upgrader of the player's own speed and carrying capacity. Its record is saved under the
// upgrader object's name, so each level names its player upgrader after itself and keeps its own
// levels. A bought level zooms the camera in on the player, where the particle plays.
class PlayerUpgrader final : public BaseUpgrader {
  public:
    void Constructor(Player& player, DirectCamera& dCamera, FollowCamera& fCamera, UIMenu& menu,
                     engine::Camera& camera) {
        Compose(player, dCamera, fCamera, menu);
        _camera = &camera;
    }

    UpgradableObjectInfo& PlayerInfo() { return _playerInfo; }
    engine::Camera* Camera() const { return _camera; }
    std::string SaveKey() const { return GetGameObject().Name(); }

    void Start() override;
    void UpgradePlayerSpeed();
    void UpgradePlayerCapacity();
    void SetCurrentPlayerSpeed() { _playerInfo.UpgradeSpeed(_playerInfo.Model()._currentSpeedLevel); }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseUpgrader>();
        t.Field("_playerInfo", &PlayerUpgrader::_playerInfo).Inject(&PlayerUpgrader::Constructor);
    }

  private:
    void TargetToPlayer();

    UpgradableObjectInfo _playerInfo;
    engine::Camera* _camera = nullptr;
};
