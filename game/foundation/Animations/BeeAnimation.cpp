/*
 * Builds the whole flight as one sequence of jumps and turns, all worked out in world space when
 * the bee is set up.
 */
#include "game/foundation/Animations/BeeAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

engine::Vector3 BeeAnimation::RandomOffset() {
    engine::Random& random = GetEngine().GetRandom();
    float x = random.Range(_minRandomOffset, _maxRandomOffset);
    float y = random.Range(_minRandomOffset, _maxRandomOffset);
    float z = random.Range(_minRandomOffset, _maxRandomOffset);
    return {x, y, z};
}

void BeeAnimation::SetUp() {
    GetEngine().GetLog().Info("anim");
    engine::Transform& self = GetTransform();
    // Read before the local position is changed below, or the hops would centre on the raised
    // spot.
    engine::Vector3 home = self.Position();
    engine::Vector3 first = home + RandomOffset();
    // A second draw, so the two points are not mirror images of each other.
    engine::Vector3 second = home - RandomOffset();
    self.SetLocalPosition({0, 1, 0});
    engine::Vector3 raised = self.Position();
    self.LookAt(first);

    engine::Sequence& sequence = NewSequence();
    auto jump = [&](engine::Vector3 to, float power) {
        sequence.Append(
            engine::DOJump(self, to, power, _jumpNumbers, _moveTime).SetEase(engine::Ease::InOutQuad));
    };
    auto look = [&](engine::Vector3 at) {
        sequence.Append(engine::DOLookAt(self, at, _rotationTime).SetEase(engine::Ease::InOutQuad));
    };
    jump(first, _jumpPower);
    look(home);
    // The negated power bends the way back to the opposite side.
    jump(home, -_jumpPower);
    look(second);
    jump(second, _jumpPower);
    look(home);
    jump(home, -_jumpPower);
    look(raised);
    // The flight was built with the bee at this spot, so ending here lets the loop start over
    // without a visible skip.
    jump(raised, -_jumpPower);
    look(first);
    sequence.SetLoops(engine::Tween::INFINITE_LOOPS);
}
