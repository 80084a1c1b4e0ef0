#pragma once

#include "engine/core/Event.h"
#include "engine/inject/Container.h"
#include "game/foundation/CoroutineWrapper/Timer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class CameraBrain;
class VirtualCamera;
} // namespace engine

// Tells when the view has arrived: at the end of any blend of the brain, or at once on a cut.
class FinishedCinemachineBlend {
  public:
    using InjectConstructor = engine::InjectArgs<engine::CameraBrain&>;

    explicit FinishedCinemachineBlend(engine::CameraBrain& brain);
    ~FinishedCinemachineBlend();
    FinishedCinemachineBlend(const FinishedCinemachineBlend&) = delete;
    FinishedCinemachineBlend& operator=(const FinishedCinemachineBlend&) = delete;

    engine::Event<> FinishedEvent;

  private:
    void OnCameraActivated(engine::VirtualCamera* incoming, engine::VirtualCamera* outgoing);
    void OnCameraCut(engine::VirtualCamera* incoming, engine::VirtualCamera* outgoing);

    engine::CameraBrain& _brain;
    std::uint64_t _activatedToken = 0;
    std::uint64_t _cutToken = 0;
    // One per blend still running; a later blend does not cancel an earlier one's report.
    std::vector<std::unique_ptr<CoroutineWrapper::Timer>> _blendTimers;
};
