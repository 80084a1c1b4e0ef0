#pragma once

#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/goods/zones/BaseActivationZone.h"

#include <memory>

class Player;

// A floor zone that the avatar activates by standing still in it for the zone's duration; every
// step it takes inside starts the count again. It stays accepting after an activation, so leaving
// and standing in it again activates it again, until it is disabled.
class PlayerStandingActivationZone : public BaseActivationZone {
  public:
    void Enable() override;
    void Disable() override;
    void Activate() override;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseActivationZone>();
        t.Field("_fillImage", &PlayerStandingActivationZone::_fillImage);
    }

  private:
    engine::Routine Watch();

    engine::Image* _fillImage = nullptr;
    CoroutineWrapper::CoroutineObject _watchCoroutine{this, [this] { return Watch(); }};
    std::unique_ptr<CoroutineWrapper::Timer> _timer;
    Player* _player = nullptr;
    bool _isActive = false;
};
