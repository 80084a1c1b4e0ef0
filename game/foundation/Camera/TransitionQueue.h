#pragma once

#include "engine/core/Event.h"
#include "game/foundation/Camera/ITransition.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Tessary::Camera {

// Plays the scene's shots one at a time, oldest first.
class TransitionQueue {
  public:
    // The queue has run empty.
    engine::Event<> FullFinishedCameraEvent;

    // A shot already waiting or running is not queued again. The callback runs when the shot resets,
    // after the next shot has started.
    void AddCamera(Transition::ITransition& camera, std::function<void()> callback = {});
    bool InProgress() const { return _inProgress; }
    void Clear() {}

  private:
    void MoveQueue();
    void FinishRunning();
    void StartHead();

    std::vector<Transition::ITransition*> _transitions;
    std::vector<std::function<void()>> _callbacks;
    bool _inProgress = false;
    Transition::ITransition* _prevCamera = nullptr;
    std::uint64_t _prevCallback = 0;
};

} // namespace Tessary::Camera
