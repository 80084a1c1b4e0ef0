#pragma once

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/goods/zones/BaseActivationZone.h"

#include <memory>

class Player;

// While the avatar is inside, the zone's own virtual camera takes the view from the player-follow
// camera. For as long as the camera blends, the steering axes follow the view, so the stick keeps
// pointing where the player sees.
class ChangeCameraZone : public BaseActivationZone {
  public:
    static constexpr int ZONE_PRIORITY = 100000;

    void Constructor(engine::VirtualCamera& followCamera, Player& player, engine::Camera& camera);

    // How long the steering follows the view after a change; meant to match the camera blend.
    float ChangeRelativeTime() const { return _changeRelativeTime; }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseActivationZone>();
        t.Field("_camera", &ChangeCameraZone::_camera)
            .Field("_changeRelativeTime", &ChangeCameraZone::_changeRelativeTime)
            .Inject(&ChangeCameraZone::Constructor);
    }

  private:
    // Hands the view to the zone camera or back, and follows the blend from the start again.
    void ChangeView(bool toZone);
    void SetUpRelativeVariables();

    engine::VirtualCamera* _camera = nullptr;
    engine::VirtualCamera* _followCamera = nullptr;
    float _changeRelativeTime = 1.5f;
    Player* _player = nullptr;
    engine::Camera* _mainCamera = nullptr;
    std::unique_ptr<CoroutineWrapper::Timer> _changeRelativeTimer;
};
