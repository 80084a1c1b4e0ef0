#pragma once

#include "engine/core/AnimationCurve.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "game/foundation/CoroutineWrapper/Timer.h"

#include <memory>
#include <vector>

namespace ProceduralAnimation {

// A door that swings by a fixed turn: opening adds the turn to wherever the door is, closing takes it
// off again, and each reports its finish when its swing is over.
class OpenDoorAnimation : public BaseProceduralAnimation {
  public:
    void Awake() override;
    // Sets up only: the door reports the end of a swing, not of a play.
    void Play() override;
    virtual void Open();
    virtual void Close();

    template <class B> static void Describe(B& t) {
        t.template Base<BaseProceduralAnimation>();
        t.Field("_duration", &OpenDoorAnimation::_duration)
            .Field("_startRot", &OpenDoorAnimation::_startRot)
            .Field("_valueRot", &OpenDoorAnimation::_valueRot)
            .Field("_target", &OpenDoorAnimation::_target)
            .Field("_curve", &OpenDoorAnimation::_curve)
            .Field("_isOpen", &OpenDoorAnimation::_isOpen);
    }

  private:
    void Swing(engine::Vector3 degrees);
    void StartFinishTimer();

    float _duration = 0;
    // Degrees.
    engine::Vector3 _startRot;
    engine::Vector3 _valueRot;
    // The door.
    engine::Transform* _target = nullptr;
    // The ease of the swing.
    engine::AnimationCurve _curve;
    bool _isOpen = false;
    // One per swing still to report: swings may overlap.
    std::vector<std::unique_ptr<CoroutineWrapper::Timer>> _finishTimers;
};

} // namespace ProceduralAnimation
