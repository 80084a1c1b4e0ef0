#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

// A UI slider showing a value from 0 to 1 as a bar filled from the left over its background. Laid
// out like an Image: its transform's scale is the whole bar's size.
class Slider : public Component {
  public:
    float Value() const { return _value; }
    // Kept within 0..1; a value that is not a number reads as empty.
    void SetValue(float value) { _value = std::isnan(value) ? 0 : Clamp01(value); }
    Color FillColor() const { return _fillColor; }
    Color BackgroundColor() const { return _backgroundColor; }

    template <class B> static void Describe(B& t) {
        t.Field("_value", &Slider::_value)
            .Within(0, 1)
            .Field("_fillColor", &Slider::_fillColor)
            .Field("_backgroundColor", &Slider::_backgroundColor);
    }

  private:
    float _value = 0;
    Color _fillColor;
    Color _backgroundColor{0, 0, 0, 0.5f};
};

} // namespace engine
