/*
 * Runs an engine on a temporary folder and reaches its save files directly, so tests can plant
 * bytes before a load and inspect them after a save.
 */
#pragma once

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "support/NrbfPrint.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline engine::EngineOptions EngineOptionsFor(const std::filesystem::path& dataFolder) {
    engine::EngineOptions options;
    options.dataFolder = dataFolder;
    return options;
}

// An engine with its own empty data folder, and the log lines it wrote.
class SaveFixture : public testing::Test {
  protected:
    using Bytes = std::vector<std::uint8_t>;

    SaveFixture() : _engine(EngineOptionsFor(_folder.Path())) {
        _engine.GetLog().MessageEvent.Subscribe(
            [this](const engine::LogEntry& entry) { _logged.push_back(entry); });
    }

    std::filesystem::path PathOf(const std::string& key) { return _engine.Saves().PathOf(key); }

    void WriteFile(const std::string& key, const Bytes& bytes) {
        ASSERT_FALSE(engine::WriteFileAtomically(PathOf(key), bytes));
    }

    // A file that cannot be read gives empty bytes, so a comparison with a real encoding fails.
    Bytes ReadFile(const std::string& key) {
        return engine::ReadWholeFile(PathOf(key), 1 << 26).bytes.value_or(Bytes{});
    }

    // Must stay before _engine: the engine is built with this path, and it writes pending saves
    // while being destroyed, when the folder must still exist.
    TempFolder _folder;
    engine::Engine _engine;
    std::vector<engine::LogEntry> _logged;
};
