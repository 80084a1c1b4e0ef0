#include "engine/ui/Image.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {

FloatTween& Image::DOFillAmount(float endValue, float duration) {
    return GetEngine().Tweens().To([this] { return _fillAmount; }, [this](float v) { SetFillAmount(v); },
                                   endValue, duration, this, &GetGameObject());
}

FloatTween& Image::DOFade(float endAlpha, float duration) {
    return GetEngine().Tweens().To([this] { return _color.a; }, [this](float v) { _color.a = v; }, endAlpha,
                                   duration, this, &GetGameObject());
}

} // namespace engine
