/*
 * Measures the offset once in Awake and adds it to the target's position on each Update; the
 * object's own rotation is left alone.
 */
#include "game/foundation/Utilities/Follow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <stdexcept>

void Follow::Awake() {
    if (!_target) {
        throw std::runtime_error("field '_target' of Follow on '" + GetGameObject().Name() + "' is empty");
    }
    _offset = GetGameObject().GetTransform().Position() - _target->Position();
}

void Follow::Update() {
    if (_target) {
        GetGameObject().GetTransform().SetPosition(_target->Position() + _offset);
    }
}
