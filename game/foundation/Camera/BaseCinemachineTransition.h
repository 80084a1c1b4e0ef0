#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/foundation/Camera/FinishedCinemachineBlend.h"
#include "game/foundation/Camera/ITransition.h"

namespace Tessary::Camera {

// A shot: its virtual camera raised above every other until the shot resets.
class BaseCinemachineTransition : public engine::Component, public Transition::ITransition {
  public:
    static constexpr int SHOT_PRIORITY = 100000;
    static constexpr int IDLE_PRIORITY = -1;

    // The blend to the shot has finished.
    engine::Event<> FinishedTargetEvent;

    engine::Event<>& FinishedTransitionEvent() override { return _finishedTransitionEvent; }
    bool IsComplete() const override { return _isComplete; }
    void Transit() override;
    virtual void TransitWithDelay();
    virtual void ResetCamera();

    void Constructor(FinishedCinemachineBlend& finishedCinemachineBlend) {
        _finishedBlend = &finishedCinemachineBlend;
    }

    engine::VirtualCamera* Camera() const { return _camera; }
    FinishedCinemachineBlend* FinishedBlend() const { return _finishedBlend; }
    void SetFinishedBlend(FinishedCinemachineBlend* blend) { _finishedBlend = blend; }
    float TimeDelay() const { return _timeDelay; }

    template <class B> static void Describe(B& t) {
        t.Field("_camera", &BaseCinemachineTransition::_camera)
            .Field("_timeDelay", &BaseCinemachineTransition::_timeDelay)
            .Inject(&BaseCinemachineTransition::Constructor);
    }

  protected:
    // The shot's camera; a shot without one is a scene error, reported by name.
    engine::VirtualCamera& ShotCamera() const;

  private:
    void OnTargeted();

    engine::Event<> _finishedTransitionEvent;
    engine::VirtualCamera* _camera = nullptr;
    float _timeDelay = 0.5f;
    FinishedCinemachineBlend* _finishedBlend = nullptr;
    bool _isComplete = false;
};

} // namespace Tessary::Camera
