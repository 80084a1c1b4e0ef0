#pragma once

#include "engine/media/LineRenderer.h"
#include "engine/routine/Routine.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/progression/pointers/BaseTutorPointer.h"
#include "game/progression/pointers/PointerLine.h"

#include <memory>
#include <vector>

class Player;

// A line on the floor along the navigation path from the player to the target, `_offsetY` above
// it. It grows from the player over `_targetTime`, then follows the whole path; the line's material
// time "_MoveTime" scrolls its arrows, faster while the player walks away from the next corner and
// slower while walking towards it. A path that stops short of the target is drawn as far as it goes.
class GroundArrowTutorPointer : public BaseTutorPointer {
  public:
    void Constructor(Player& player) { _player = &player; }

    bool InProcess() const { return _inProcess; }

    using BaseTutorPointer::EndPointToTarget;
    void PointToTarget(engine::Transform& target) override;
    void EndPointToTarget() override;

    void Awake() override;
    void OnDestroy() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorPointer>();
        t.Field("_offsetY", &GroundArrowTutorPointer::_offsetY)
            .Field("_targetTime", &GroundArrowTutorPointer::_targetTime)
            .Within(0)
            .Field("_renderer", &GroundArrowTutorPointer::_renderer)
            .Inject(&GroundArrowTutorPointer::Constructor);
    }

  private:
    engine::Routine Point();
    // Draws the path at drawing time `time`; returns the next drawing time.
    float Draw(const std::vector<engine::Vector3>& corners, float time);
    void Show(const std::vector<engine::Vector3>& points);
    PointerSteering Steering() const;
    void SetRendererActive(bool active);

    float _offsetY = 0.2f;
    float _targetTime = 5;
    engine::LineRenderer* _renderer = nullptr;
    Player* _player = nullptr;
    bool _inProcess = false;
    std::unique_ptr<CoroutineWrapper::CoroutineObject> _pointerCoroutine;
};
