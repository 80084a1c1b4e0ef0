#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {

// A UI image: a sprite (by name) tinted by a colour, filled horizontally up to its fill amount.
// Its transform's position is in screen units (0..1 from the bottom left) on screen canvases, its
// scale the size as a fraction of the screen.
class Image : public Component {
  public:
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }

    // Tweens of the fill amount, the alpha and the colour; their target is this image.
    Tween& DOFillAmount(float endValue, float duration);
    Tween& DOFade(float endAlpha, float duration);
    Tween& DOColor(Color endValue, float duration);

    template <class B> static void Describe(B& t) {
        t.Field("_fillAmount", &Image::_fillAmount)
            .Field("_color", &Image::_color)
            .Field("_sprite", &Image::_sprite);
    }

  private:
    float _fillAmount = 1;
    Color _color;
    std::string _sprite;
};

} // namespace engine
