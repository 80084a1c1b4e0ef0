/*
 * Stores typed settings (int, float or string) under text keys, in memory and in one JSON file.
 * The constructor loads the file; after that the getters answer from memory, and the setter and
 * the deletes change memory and mark it dirty. Flush alone writes, replacing the whole file, and
 * does nothing while the values are unchanged. Each JSON entry names its type, so a value comes
 * back as the type it was stored with. A file that cannot be read or parsed is set aside and the
 * store starts empty.
 */
#include "engine/core/Preferences.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine {

namespace {

using Json = nlohmann::json;

// Whether the file's JSON can hold `text` as it is, which needs well-formed UTF-8.
bool IsUtf8(const std::string& text) {
    // dump() throws type_error on malformed UTF-8 under its default error handling, so a trial run
    // serves as the test.
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

constexpr char HEX_DIGITS[] = "0123456789abcdef";

std::string ToHex(const std::string& bytes) {
    std::string hex;
    // Unsigned matters: a byte from 0x80 up in a signed char would give a negative index.
    for (unsigned char b : bytes) {
        hex += HEX_DIGITS[b >> 4];
        hex += HEX_DIGITS[b & 0xF];
    }
    return hex;
}

int HexDigit(char c) {
    // The search covers the 16 digits without the closing null, so a null character is rejected
    // too. Upper-case digits give -1.
    const char* at = std::char_traits<char>::find(HEX_DIGITS, 16, c);
    return at ? static_cast<int>(at - HEX_DIGITS) : -1;
}

// Empty when `hex` is not an even run of lower-case hex digits.
std::optional<std::string> FromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = HexDigit(hex[i]);
        int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // "c3" gives 12 * 16 + 3 = 195, the byte 0xC3.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// JSON has no infinities nor NaN: they are written as words.
Json FloatEntry(float v) {
    if (std::isfinite(v)) {
        return {{"type", "float"}, {"value", v}};
    }
    // NaN is tested first, because NaN > 0 is false and it would end up as "-inf".
    return {{"type", "float"}, {"value", std::isnan(v) ? "nan" : v > 0 ? "inf" : "-inf"}};
}

std::optional<float> ReadFloat(const Json& v) {
    // Whole numbers pass as well, so a value of 1 without a decimal point still loads as a float.
    if (v.is_number()) {
        return v.get<float>();
    }
    if (v == "inf") {
        return std::numeric_limits<float>::infinity();
    }
    if (v == "-inf") {
        return -std::numeric_limits<float>::infinity();
    }
    if (v == "nan") {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return std::nullopt;
}

// Text that is not UTF-8 is kept byte for byte, as hex digits.
Json StringEntry(const std::string& v) {
    if (IsUtf8(v)) {
        return {{"type", "string"}, {"value", v}};
    }
    return {{"type", "string"}, {"hex", ToHex(v)}};
}

std::optional<std::string> ReadString(const Json& entry) {
    // An entry holding both forms is read from "value". One with neither yields nothing, and the
    // caller skips it.
    if (entry.contains("value") && entry["value"].is_string()) {
        return entry["value"].get<std::string>();
    }
    if (entry.contains("hex") && entry["hex"].is_string()) {
        return FromHex(entry["hex"].get<std::string>());
    }
    return std::nullopt;
}

} // namespace

Preferences::Preferences(std::filesystem::path folder, Log& log) : _path(folder / FILE_NAME), _log(log) {
    ReadFile();
}

// A key stored with another type counts as absent: nothing is converted, so GetInt on a stored
// float 2.0 returns the default. The other getters do the same.
int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    return it != _values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                          : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    return it != _values.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                            : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    return it != _values.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : defaultValue;
}

void Preferences::Set(const std::string& key, Value value) {
    // Keys become JSON member names and have no hex form as string values do, so a malformed one
    // is refused here; otherwise dump() in Flush would throw.
    if (!IsUtf8(key)) {
        _log.Error("preference key " + ToHex(key) + " (hex) is not UTF-8 text; the value is not stored");
        return;
    }
    auto it = _values.find(key);
    // Storing the same value again causes no write. The type is part of the comparison, so int 1
    // replaces float 1. NaN differs from itself, so storing it again does mark the store dirty.
    if (it != _values.end() && it->second == value) {
        return;
    }
    _values[key] = std::move(value);
    _dirty = true;
}

void Preferences::DeleteKey(const std::string& key) {
    // |= keeps an earlier unsaved change pending when this key was not there to erase.
    _dirty |= _values.erase(key) > 0;
}

void Preferences::DeleteAll() {
    _dirty |= !_values.empty();
    _values.clear();
}

void Preferences::Flush() {
    if (!_dirty) {
        return;
    }
    Json doc = Json::object();
    for (const auto& [key, value] : _values) {
        // Creates the member as null; the visitor fills it through this reference according to the
        // type held.
        Json& entry = doc[key];
        std::visit(
            [&entry](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>) {
                    entry = {{"type", "int"}, {"value", v}};
                } else if constexpr (std::is_same_v<V, float>) {
                    entry = FloatEntry(v);
                } else {
                    entry = StringEntry(v);
                }
            },
            value);
    }
    // Keys checked by Set and strings passed through StringEntry are valid UTF-8 by now, which
    // dump() requires.
    std::string text = doc.dump(1);
    auto error =
        WriteFileAtomically(_path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (error) {
        // Tried again in every frame; said once until a write succeeds.
        if (!_writeFailing) {
            _log.Error("preferences not written to " + _path.string() + ": " + *error);
        }
        // _dirty stays set on this path, so the next Flush tries again with the values as they are
        // then.
        _writeFailing = true;
        return;
    }
    _writeFailing = false;
    _dirty = false;
}

void Preferences::ReadFile() {
    WholeFile file = ReadWholeFile(_path, MAX_FILE_BYTES);
    // No file yet is a normal start with no values, not damage, so nothing is logged.
    if (file.missing) {
        return;
    }
    if (!file.bytes) {
        SetAside(file.error);
        return;
    }
    // With exceptions turned off, a syntax error yields a discarded value. That is not an object,
    // so it takes the same path below as valid JSON of another kind, such as an array.
    Json doc = Json::parse(file.bytes->begin(), file.bytes->end(), nullptr, false);
    if (!doc.is_object()) {
        SetAside("not a preferences file");
        return;
    }
    for (const auto& [key, entry] : doc.items()) {
        // An entry that does not fit is skipped by itself; the others still load.
        if (!entry.is_object() || !entry.contains("type")) {
            continue;
        }
        const auto& type = entry["type"];
        // A fraction such as 1.5 under "int" is skipped rather than cut to 1.
        if (type == "int" && entry.contains("value") && entry["value"].is_number_integer()) {
            // Written straight to the map, not through Set, so that loading does not mark the
            // store dirty.
            _values[key] = entry["value"].get<int>();
        } else if (type == "float" && entry.contains("value")) {
            if (auto v = ReadFloat(entry["value"])) {
                _values[key] = *v;
            }
        } else if (type == "string") {
            if (auto v = ReadString(entry)) {
                _values[key] = std::move(*v);
            }
        }
    }
}

// Moved aside before the next write replaces it, so a file the game cannot read is still there.
void Preferences::SetAside(const std::string& reason) {
    // The engine:: prefix is needed: inside the class the plain name would find this method, not
    // the free function. An empty result means that the file was moved.
    std::optional<std::string> notMoved = engine::SetAside(_path);
    _log.Error("preferences file " + _path.string() + " is damaged (" + reason +
               "); starting with no stored preferences, " +
               (notMoved ? "the file could not be set aside (" + *notMoved + ")"
                         : "the file kept as " + SetAsidePath(_path).filename().string()));
}

} // namespace engine
