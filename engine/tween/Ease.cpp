/*
 * Maps a linear progress of 0 to 1 onto an eased one. The curves are written once in their In
 * form; Evaluate mirrors them for Out and joins two half-size copies for InOut.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {

constexpr float BACK = 1.70158f;

// The first half plays the curve at half size, the second its mirror image; InQuad at 0.75 gives 1
// - 0.25 / 2 = 0.875.
float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}
float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float InSine(float t) {
    return 1 - std::cos(t * PI / 2);
}
// Dips below zero before rising: at 0.5 it is about -0.088, at 1 it is 1.
float InBack(float t) {
    return t * t * ((BACK + 1) * t - BACK);
}

} // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return InQuad(t);
    case Ease::OutQuad:
        return 1 - InQuad(1 - t);
    case Ease::InOutQuad:
        return InOut(t, InQuad);
    case Ease::InCubic:
        return InCubic(t);
    case Ease::OutCubic:
        return 1 - InCubic(1 - t);
    case Ease::InOutCubic:
        return InOut(t, InCubic);
    case Ease::InQuint:
        return InQuint(t);
    case Ease::OutQuint:
        return 1 - InQuint(1 - t);
    case Ease::InOutQuint:
        return InOut(t, InQuint);
    case Ease::InSine:
        return InSine(t);
    case Ease::OutSine:
        return 1 - InSine(1 - t);
    case Ease::InOutSine:
        return InOut(t, InSine);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return 1 - InBack(1 - t);
    case Ease::InOutBack:
        return InOut(t, InBack);
    }
    return t;
}

} // namespace engine
