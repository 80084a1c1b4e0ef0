#pragma once

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/CoroutineWrapper/Timer.h"

#include <memory>
#include <vector>

// A bought building grows out of the floor: the building and its group punch their scale, then the
// group's children punch one after the other, and the finish event follows a while after the last.
class BuildAnimation : public BaseProceduralAnimation {
  public:
    engine::Transform* Origin() const { return _origin; }
    engine::Transform* Building() const { return _building; }

    // The inject method: records the scales before anything is created.
    void Constructor() { AutoSetUp(); }
    void AutoSetUp();

    void Awake() override;
    void Play() override { SetUp(); }
    void SetUp() override;
    void InvokeFinishEvent() override { FinishAnimEvent.Raise(); }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseProceduralAnimation>();
        t.Field("_isZeroFromStart", &BuildAnimation::_isZeroFromStart)
            .Field("_growTime", &BuildAnimation::_growTime)
            .Field("_cooldownTime", &BuildAnimation::_cooldownTime)
            .Field("_waitInterval", &BuildAnimation::_waitInterval)
            .Field("_origin", &BuildAnimation::_origin)
            .Field("_building", &BuildAnimation::_building)
            .Field("_punchStrength", &BuildAnimation::_punchStrength)
            .Inject(&BuildAnimation::Constructor);
    }

  private:
    void MakeCoroutine();
    engine::Routine GrowBuding();
    void GrowBuildingAndOrigin();

    bool _isZeroFromStart = false;
    float _growTime = 0;
    float _cooldownTime = 0;
    float _waitInterval = 0;
    engine::Transform* _origin = nullptr;
    engine::Transform* _building = nullptr;
    engine::Vector3 _punchStrength;
    // Until the creation step has built it, a wait of one frame.
    engine::WaitSeconds _waiter{0};
    std::unique_ptr<CoroutineWrapper::CoroutineObject> _coroutine;
    std::unique_ptr<CoroutineWrapper::Timer> _invokeFinishEventTimer;
    engine::Vector3 _buildingPunchStrength = engine::Vector3::One();
    engine::Vector3 _originPunchStrength = engine::Vector3::One();
    engine::Vector3 _buildingScale = engine::Vector3::One();
    engine::Vector3 _origScale = engine::Vector3::One();
    std::vector<engine::Vector3> _origChildsScales;
    std::vector<engine::Vector3> _origChildsPunchScales;
};
