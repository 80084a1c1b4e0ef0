#pragma once

#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "game/foundation/Camera/BaseCinemachineTransition.h"
#include "game/foundation/Camera/TransitionQueue.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/Utilities/BaseActivator.h"

#include <memory>
#include <vector>

// A camera-change zone: the first activation of any of its activators queues this shot, which plays
// its animation when the view has arrived and resets `_duration` seconds after it began.
class CameraChanger : public Tessary::Camera::BaseCinemachineTransition {
  public:
    void Contructor(Tessary::Camera::TransitionQueue& cameraQueue, FinishedCinemachineBlend& finishedBlend);
    void Awake() override;
    void OnDestroy() override;

    void Activate();
    void TransitWithDelay() override;
    void Look() { _caneraChangerTimer->Start(); }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseCinemachineTransition>();
        t.Field("_duration", &CameraChanger::_duration)
            .Field("_proceduralAnimation", &CameraChanger::_proceduralAnimation)
            .Field("_activators", &CameraChanger::_activators)
            .Inject(&CameraChanger::Contructor);
    }

  private:
    void PlayAnimation();
    void Enqueue();

    float _duration = 0.5f;
    BaseProceduralAnimation* _proceduralAnimation = nullptr;
    std::vector<Activator::BaseActivator*> _activators;
    std::unique_ptr<CoroutineWrapper::Timer> _caneraChangerTimer;
    std::unique_ptr<CoroutineWrapper::Timer> _delayTimer;
    Tessary::Camera::TransitionQueue* _cameraQueue = nullptr;
};
