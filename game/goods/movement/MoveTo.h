/*
 * Chains single walks of a mover into a path: each arrival event sends it to the next waypoint,
 * and the arrival at the last one raises FinishPathEvent.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include "game/goods/movement/NPCMover.h"

#include <vector>

// Walks an NPCMover along a list of waypoints (the cars of the car machines).
class MoveTo : public engine::Component {
  public:
    engine::Event<> FinishPathEvent;

    NPCMover* Mover() const { return _mover; }
    bool InProces() const { return _inProces; }
    int CurrentPoint() const { return _currentPoint; }

    void StartMove();
    void GoToNextTarget();

    template <class B> static void Describe(B& t) {
        t.Field("_targets", &MoveTo::_targets).Field("_mover", &MoveTo::_mover);
    }

  private:
    void Finish();

    std::vector<engine::Transform*> _targets;
    NPCMover* _mover = nullptr;
    // Index into _targets; it stays on the last waypoint once the path is finished.
    int _currentPoint = 0;
    bool _inProces = false;
};
