#pragma once

#include "game/foundation/Camera/BaseCinemachineTransition.h"
#include "game/foundation/CoroutineWrapper/Timer.h"

#include <memory>

namespace Tessary::Camera {

// A shot that holds for `_duration` seconds once its view has arrived.
class CinemachineCameraTransition : public BaseCinemachineTransition {
  public:
    void Awake() override;
    void Transit() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseCinemachineTransition>();
        t.Field("_duration", &CinemachineCameraTransition::_duration);
    }

  private:
    void OnTargeted();

    float _duration = 0;
    std::unique_ptr<CoroutineWrapper::Timer> _caneraChangerTimer;
};

} // namespace Tessary::Camera
