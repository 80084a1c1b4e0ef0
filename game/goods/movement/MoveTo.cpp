#include "game/goods/movement/MoveTo.h"

// The arrival listener goes on before the walk starts: a walker already at the first waypoint
// reports its arrival at once, and the path must go on from there. A restart keeps one listener.
void MoveTo::StartMove() {
    if (!_mover) {
        return;
    }
    _mover->GoalAchievingEvent.Unsubscribe(this, &MoveTo::GoToNextTarget);
    _currentPoint = 0;
    _inProces = true;
    if (_targets.empty()) {
        Finish();
        return;
    }
    _mover->GoalAchievingEvent.Subscribe(this, &MoveTo::GoToNextTarget);
    _mover->SetTarget(_targets[0]);
    _mover->MoveToTarget();
}

void MoveTo::GoToNextTarget() {
    if (_currentPoint < static_cast<int>(_targets.size()) - 1) {
        ++_currentPoint;
        _mover->SetTarget(_targets[static_cast<std::size_t>(_currentPoint)]);
        _mover->MoveToTarget();
        return;
    }
    _mover->GoalAchievingEvent.Unsubscribe(this, &MoveTo::GoToNextTarget);
    Finish();
}

void MoveTo::Finish() {
    _inProces = false;
    FinishPathEvent.Raise();
}
