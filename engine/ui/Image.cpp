/*
 * Builds each tween from a getter and setter pair of the image, so an animated fill amount is
 * clamped to 0..1 just as a directly set one is.
 */
#include "engine/ui/Image.h"

#include "engine/tween/PropertyTween.h"

namespace engine {

Tween& Image::DOFillAmount(float endValue, float duration) {
    return TweenProperty(*this, &Image::FillAmount, &Image::SetFillAmount, endValue, duration);
}

Tween& Image::DOFade(float endAlpha, float duration) {
    return TweenProperty(*this, &Image::Alpha, &Image::SetAlpha, endAlpha, duration);
}

Tween& Image::DOColor(Color endValue, float duration) {
    return TweenProperty(*this, &Image::GetColor, &Image::SetColor, endValue, duration);
}

} // namespace engine
