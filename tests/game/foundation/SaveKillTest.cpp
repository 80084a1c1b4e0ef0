/*
 * Kills a saving process at varying moments and checks that the save file is one whole record, old
 * or new. Each round forks a child that saves a small and a large record in turn until SIGKILL
 * ends it, and then the parent reads the file. All rounds share one folder, so each child starts
 * with what the previous kill left. At the end an engine in the parent must load, save and find no
 * stray files.
 */
#include "SaveFixture.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/foundation/SaveSystem/Saver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <numeric>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using SaveSystem::Saver;
using Bytes = std::vector<std::uint8_t>;

const std::string KEY = "Room (7)";

// The count is also the first value, so Room(3) holds 3, 4, 5 and rooms of different sizes differ
// in content as well as in length.
RoomData Room(int entries) {
    RoomData room;
    room._activatorsZoneIndexes.emplace(static_cast<std::size_t>(entries));
    std::iota(room._activatorsZoneIndexes->begin(), room._activatorsZoneIndexes->end(), entries);
    return room;
}

// Runs in a child process until it is killed: saves two records of very different sizes in turn.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, const RoomData& small,
                              const RoomData& large) {
    engine::Engine engine(EngineOptionsFor(folder));
    while (true) {
        // Draining after each save gets the record written before the next is queued; otherwise a
        // newer save of the same key could take its place.
        Saver::SaveAsync(small, KEY);
        engine.Saves().Drain();
        Saver::SaveAsync(large, KEY);
        engine.Saves().Drain();
    }
}

TEST(SaveKillTest, AKilledGameLeavesEitherTheOldOrTheNewRecord) {
    constexpr int ROUNDS = 40;
    TempFolder folder;
    // 3 entries against 50,000 make the files so different in size that a cut or mixed file
    // matches neither encoding.
    const RoomData small = Room(3);
    const RoomData large = Room(50'000);
    const Bytes smallBytes = small.Encode();
    const Bytes largeBytes = large.Encode();
    const std::filesystem::path file = folder.Path() / KEY;
    // The seed fixes the delays, though the point at which a kill lands still depends on
    // scheduling.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delayMicroseconds(500, 40'000);

    bool written = false;
    for (int round = 0; round < ROUNDS; ++round) {
        // Only the calling thread survives a fork in the child, so the child builds its own
        // engine, and the parent creates one only after the last round.
        pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            SaveForever(folder.Path(), small, large);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child stopped by itself";

        std::optional<Bytes> bytes = engine::ReadWholeFile(file, 1 << 26).bytes;
        // An early kill, after as little as 500 microseconds, may come before the first write, so
        // a missing file is accepted until one has been seen. From then on it must be there in
        // every round.
        if (!bytes) {
            EXPECT_FALSE(written) << "round " << round << ": the file vanished";
            continue;
        }
        written = true;
        EXPECT_TRUE(*bytes == smallBytes || *bytes == largeBytes)
            << "round " << round << ": a file of " << bytes->size() << " bytes";
    }
    ASSERT_TRUE(written) << "no round lasted long enough to write once";

    // The next start loads and saves as usual, whatever the kills left behind.
    engine::Engine engine(EngineOptionsFor(folder.Path()));
    RoomData loaded;
    ASSERT_TRUE(Saver::Load(KEY, loaded));
    EXPECT_TRUE(loaded.ToRecord() == small.ToRecord() || loaded.ToRecord() == large.ToRecord());
    Saver::SaveAsync(Room(1), KEY);
    engine.Saves().Drain();
    ASSERT_TRUE(Saver::Load(KEY, loaded));
    EXPECT_EQ(loaded.ToRecord(), Room(1).ToRecord());
    // Opening the folder removed the temporary files of the killed writers.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string(), KEY) << "a file left behind";
    }
}

} // namespace
