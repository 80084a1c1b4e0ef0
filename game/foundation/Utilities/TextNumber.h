#pragma once

#include <optional>
#include <string_view>

// A speed typed into a text control: a whole text that reads as a finite number above 0, else
// nothing, so a stray entry cannot stop whatever moves by it.
std::optional<float> ParsePositiveNumber(std::string_view text);
