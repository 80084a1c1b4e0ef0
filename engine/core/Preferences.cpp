#include "engine/core/Preferences.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

Preferences::Preferences(std::filesystem::path folder, Log& log) : _path(folder / FILE_NAME), _log(log) {
    ReadFile();
}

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
    auto it = _values.find(key);
    if (it != _values.end() && it->second == value) {
        return;
    }
    _values[key] = std::move(value);
    _dirty = true;
}

void Preferences::DeleteKey(const std::string& key) {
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
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                const char* type = std::is_same_v<V, int>     ? "int"
                                   : std::is_same_v<V, float> ? "float"
                                                              : "string";
                doc[key] = {{"type", type}, {"value", v}};
            },
            value);
    }
    std::string text = doc.dump(1);
    auto error =
        WriteFileAtomically(_path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (error) {
        _log.Error("preferences not written to " + _path.string() + ": " + *error);
        return;
    }
    _dirty = false;
}

void Preferences::ReadFile() {
    auto bytes = ReadWholeFile(_path);
    if (!bytes) {
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!doc.is_object()) {
        _log.Error("preferences file " + _path.string() + " is damaged; starting with no stored preferences");
        return;
    }
    for (const auto& [key, entry] : doc.items()) {
        if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) {
            continue;
        }
        const auto& type = entry["type"];
        const auto& v = entry["value"];
        if (type == "int" && v.is_number_integer()) {
            _values[key] = v.get<int>();
        } else if (type == "float" && v.is_number()) {
            _values[key] = v.get<float>();
        } else if (type == "string" && v.is_string()) {
            _values[key] = v.get<std::string>();
        }
    }
}

} // namespace engine
