#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Log;

// Stored preferences: one file in the data folder, written atomically when something changed (at the
// end of the frame, at pause and at quit). Values keep the type they were written with; reading a
// key as another type gives the default. Floats keep infinities and NaN, and text that is not UTF-8
// is kept byte for byte; a key that is not UTF-8 text is refused with an error in the log. A file
// that cannot be read is moved aside as `..preferences.json.damaged` and the game starts without it.
class Preferences {
  public:
    static constexpr const char* FILE_NAME = ".preferences.json";
    // Far beyond what the game stores; a longer file is damaged and not read into memory.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1 << 20;

    Preferences(std::filesystem::path folder, Log& log);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    bool HasKey(const std::string& key) const { return _values.contains(key); }

    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file if anything changed since the last write.
    void Flush();
    bool IsDirty() const { return _dirty; }

  private:
    using Value = std::variant<int, float, std::string>;

    void Set(const std::string& key, Value value);
    void ReadFile();
    void SetAside(const std::string& reason);

    std::filesystem::path _path;
    Log& _log;
    std::map<std::string, Value> _values;
    bool _dirty = false;
    bool _writeFailing = false;
};

} // namespace engine
