/*
 * Turns a save key into a file name byte by byte, escaping just the bytes that would clash: ".a/b"
 * becomes "%2Ea%2Fb", while "a.b" stays as it is.
 */
#include "engine/serial/SaveFileName.h"

namespace engine {

namespace {

constexpr char ESCAPE = '%';

bool NeedsEscape(char c, bool first) {
    return c == '/' || c == '\0' || c == ESCAPE || (first && c == '.');
}

void AppendEscaped(std::string& out, char c) {
    constexpr const char* HEX = "0123456789ABCDEF";
    // Unsigned, so that the shift gives an index of 0..15 even where char is signed.
    auto byte = static_cast<unsigned char>(c);
    out += ESCAPE;
    out += HEX[byte >> 4];
    out += HEX[byte & 0x0F];
}

} // namespace

std::string SaveFileName(std::string_view key) {
    if (key.empty()) {
        return std::string(1, ESCAPE);
    }
    std::string name;
    name.reserve(key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (NeedsEscape(key[i], i == 0)) {
            AppendEscaped(name, key[i]);
        } else {
            name += key[i];
        }
    }
    return name;
}

} // namespace engine
