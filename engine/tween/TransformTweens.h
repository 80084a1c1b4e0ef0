#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Tweens of a transform, started on its engine's manager. The transform is their target; they are
// tied to its object. End values are taken when the tween is made, start values at its first update.

Tween& DOMove(Transform& transform, Vector3 endValue, float duration);
// One axis; the others are left to whatever else moves them.
Tween& DOMoveX(Transform& transform, float endValue, float duration);
Tween& DOMoveY(Transform& transform, float endValue, float duration);
Tween& DOMoveZ(Transform& transform, float endValue, float duration);
Tween& DOLocalMove(Transform& transform, Vector3 endValue, float duration);
Tween& DOLocalMoveX(Transform& transform, float endValue, float duration);
Tween& DOLocalMoveY(Transform& transform, float endValue, float duration);
Tween& DOLocalMoveZ(Transform& transform, float endValue, float duration);

// Moves to `endValue` in `jumps` arcs of height `power` each (below the line for a negative power).
Tween& DOJump(Transform& transform, Vector3 endValue, float power, int jumps, float duration);
Tween& DOLocalJump(Transform& transform, Vector3 endValue, float power, int jumps, float duration);

Tween& DOScale(Transform& transform, Vector3 endValue, float duration);
Tween& DOScale(Transform& transform, float endValue, float duration);
// A damped swing of the local scale towards start + punch and back, `vibrato` half swings long;
// the swings away from the punch reach `elasticity` (0 to 1) of its size. It ends on the start scale.
Tween& DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);

// Turns along the shortest arc.
Tween& DORotateQuaternion(Transform& transform, Quaternion endValue, float duration);
Tween& DOLocalRotateQuaternion(Transform& transform, Quaternion endValue, float duration);
Tween& DOLocalRotate(Transform& transform, Vector3 endEulerDegrees, float duration);
// Adds a turn by Euler angles about the local axes to whatever the local rotation is at each update,
// so that several such tweens add up. Each loop turns by the angles again.
Tween& DOBlendableLocalRotateBy(Transform& transform, Vector3 eulerDegrees, float duration);
// Turns the forward axis towards a world point, the direction taken at the first update.
Tween& DOLookAt(Transform& transform, Vector3 worldPoint, float duration, Vector3 up = Vector3::Up());

} // namespace engine
