/*
 * Keeps the label's parsed runs and rebuilds them only when its text or colour differs from the
 * last parse.
 */
#include "engine/ui/Text.h"

namespace engine {

const std::vector<TextRun>& Text::Runs() const {
    if (!_parsed || _parsedText != _text || !(_parsedColor == _color)) {
        _runs = ParseRichText(_text, _color);
        _parsedText = _text;
        _parsedColor = _color;
        _parsed = true;
    }
    return _runs;
}

} // namespace engine
