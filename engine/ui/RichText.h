#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One stretch of a label drawn the same way: either text in one colour, or a single inline sprite
// (by name, or by index in the label's sprite sheet when `spriteIndex` is not negative). Rotation
// is in degrees, about the run's own centre.
struct TextRun {
    std::string text;
    Color color;
    std::string sprite;
    int spriteIndex = -1;
    float rotation = 0;

    bool IsSprite() const { return !sprite.empty() || spriteIndex >= 0; }
    bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs. Understood tags: <color=#RRGGBB> or <color=#RRGGBBAA> .. </color>,
// <rotate=degrees> .. </rotate> (both nest; an open one without its closing tag holds to the end),
// <sprite name=NAME>, <sprite name="NAME"> and <sprite=N>. Anything else that looks like a tag, a
// closing tag with nothing open and a tag left without its '>' stay in the text as written, so a
// typo shows instead of eating characters.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);

} // namespace engine
