// Preference files of any bytes: reading never fails the game, and what it keeps is written so that
// the next read takes it without a complaint.
#include "FuzzFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

const std::filesystem::path& Folder() {
    return FuzzFolder("prefs");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(Folder() / engine::Preferences::FILE_NAME, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Log log;
    {
        engine::Preferences read(Folder(), log);
        (void)read.GetInt("Sound");
        (void)read.GetFloat("Volume");
        (void)read.GetString("Language");
        read.SetInt("fuzz.mark", 7);
        read.Flush();
    }
    int complaints = 0;
    log.MessageEvent.Subscribe(
        [&](const engine::LogEntry& entry) { complaints += entry.kind == engine::LogKind::Info ? 0 : 1; });
    engine::Preferences again(Folder(), log);
    if (again.GetInt("fuzz.mark") != 7 || complaints != 0) {
        std::abort();
    }
    return 0;
}
