/*
 * Chains shots through their finish events: MoveQueue listens to the running shot, removes it when
 * it reports its end and starts the next. Shots are held by plain pointer, so they must stay alive
 * while queued.
 */
#include "game/foundation/Camera/TransitionQueue.h"

#include <algorithm>

namespace Tessary::Camera {

void TransitionQueue::AddCamera(Transition::ITransition& camera, std::function<void()> callback) {
    if (std::find(_transitions.begin(), _transitions.end(), &camera) != _transitions.end()) {
        return;
    }
    _transitions.push_back(&camera);
    _callbacks.push_back(std::move(callback));
    if (!_inProgress) {
        MoveQueue();
    }
}

void TransitionQueue::MoveQueue() {
    if (_prevCamera) {
        FinishRunning();
    }
    if (_transitions.empty()) {
        FullFinishedCameraEvent.Raise();
        _inProgress = false;
        _callbacks.clear();
        return;
    }
    StartHead();
}

void TransitionQueue::FinishRunning() {
    engine::Event<>& finished = _prevCamera->FinishedTransitionEvent();
    finished.Unsubscribe(this, &TransitionQueue::MoveQueue);
    if (_prevCallback != 0) {
        finished.Unsubscribe(_prevCallback);
    }
    auto at = std::find(_transitions.begin(), _transitions.end(), _prevCamera);
    if (at != _transitions.end()) {
        // A callback shares its shot's index, so both lists must shrink together. The index comes
        // from `at`, which the erase below makes invalid.
        _callbacks.erase(_callbacks.begin() + (at - _transitions.begin()));
        _transitions.erase(at);
    }
    _prevCamera = nullptr;
    _prevCallback = 0;
    _inProgress = false;
}

void TransitionQueue::StartHead() {
    _prevCamera = _transitions.front();
    engine::Event<>& finished = _prevCamera->FinishedTransitionEvent();
    // Subscribed ahead of the callback, which is why the next shot starts before the callback
    // runs.
    finished.Subscribe(this, &TransitionQueue::MoveQueue);
    if (_callbacks.front()) {
        _prevCallback = finished.Subscribe(_callbacks.front());
    }
    // Set before the transit, because a shot that ends inside its own Transit calls MoveQueue at
    // once.
    _inProgress = true;
    _prevCamera->Transit();
}

} // namespace Tessary::Camera
