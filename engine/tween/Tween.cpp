#include "engine/tween/Tween.h"

namespace engine {

float Tween::Eased(float progress) const {
    return _curve ? _curve->Evaluate(progress) : Evaluate(_ease, progress);
}

bool Tween::Advance(float dt) {
    if (!_begun) {
        _begun = true;
        Begin();
    }
    _elapsed += dt;
    if (_elapsed >= _duration) {
        _elapsed = _duration;
        Apply(Eased(1));
        _complete = true;
        return true;
    }
    Apply(Eased(_elapsed / _duration));
    return false;
}

} // namespace engine
