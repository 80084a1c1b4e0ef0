#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

// A text label. On a screen canvas it is laid out like an Image; under a canvas whose render mode is
// WorldSpace it stands in the world and the front end turns it to the camera.
class Text : public Component {
  public:
    enum class Alignment { Left = 0, Center = 1, Right = 2 };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    Alignment GetAlignment() const { return _alignment; }

    // The text split into runs, text in the label's colour unless a colour tag says otherwise.
    const std::vector<TextRun>& Runs() const;

    template <class B> static void Describe(B& t) {
        t.Field("_text", &Text::_text)
            .Field("_color", &Text::_color)
            .Field("_fontSize", &Text::_fontSize)
            .Field("_alignment", &Text::_alignment);
    }

  private:
    std::string _text;
    Color _color;
    float _fontSize = 36;
    Alignment _alignment = Alignment::Center;

    // Parsed on demand, so that a scene file setting the fields directly needs no extra step.
    mutable std::vector<TextRun> _runs;
    mutable std::string _parsedText;
    mutable Color _parsedColor;
    mutable bool _parsed = false;
};

} // namespace engine
