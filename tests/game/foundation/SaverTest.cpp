/*
 * Follows saves through the queue between Saver and the disk: which save wins, what a load sees
 * while one is pending, and what remains after a failed write. Tests usually save, drain the
 * writer and then load or read the file. To look at a save before it is written, they hold the
 * writer's thread with BlockedWriter. The last two tests cover the engine's end and calls made
 * without an engine.
 */
#include "game/foundation/SaveSystem/Saver.h"

#include "SaveFixture.h"
#include "game/foundation/SaveSystem/Models.h"
#include "support/UnwritableFolder.h"

#include <gtest/gtest.h>

#include <latch>

namespace {

using namespace std::string_literals;
using SaveSystem::Saver;

RoomData Room(std::vector<int> zones) {
    RoomData room;
    room._activatorsZoneIndexes = std::move(zones);
    return room;
}

// The exit time comes from the clock, so two calls with equal arguments can encode differently.
// Tests that compare bytes or records therefore keep the model they saved.
LevelModel Level(int level, int reward) {
    LevelModel model;
    model._level = level;
    model._reward = reward;
    model._exitTime = engine::DateTimeValue::Now();
    return model;
}

// Keeps the writer's thread busy with another key until released, so saves stay queued.
class BlockedWriter {
  public:
    explicit BlockedWriter(engine::SaveWriter& writer) : _gate(std::make_shared<Gate>()) {
        writer.Enqueue("blocker", std::make_shared<GateContent>(_gate));
        // Returns only once the writer's thread is inside the blocker's Encode. Without this wait
        // the thread might not be held yet when the test queues its own save.
        _gate->entered.wait();
    }
    // Releases even when an ASSERT ends the test early; otherwise the engine, which writes pending
    // saves on destruction, would wait for a thread that never continues.
    ~BlockedWriter() { Release(); }
    BlockedWriter(const BlockedWriter&) = delete;
    BlockedWriter& operator=(const BlockedWriter&) = delete;

    void Release() {
        // Counting a latch below zero is undefined behaviour, and a test may call Release before
        // the destructor does, so the flag lets only the first call through.
        if (!_released) {
            _released = true;
            _gate->released.count_down();
        }
    }

  private:
    struct Gate {
        std::latch entered{1};
        std::latch released{1};
    };
    class GateContent : public engine::SaveContent {
      public:
        explicit GateContent(std::shared_ptr<Gate> gate) : _gate(std::move(gate)) {}
        // Reports that the thread has arrived, then holds it until Release, so nothing queued
        // behind this content is written meanwhile.
        std::vector<std::uint8_t> Encode() const override {
            _gate->entered.count_down();
            _gate->released.wait();
            return {};
        }

      private:
        std::shared_ptr<Gate> _gate;
    };

    // Shared with the queued content because the writer's thread may still be using the latches
    // when this object is destroyed.
    std::shared_ptr<Gate> _gate;
    bool _released = false;
};

class SaverTest : public SaveFixture {};

TEST_F(SaverTest, FewerListEntriesReplaceMoreOnDisk) {
    Saver::SaveAsync(Room({0, 1, 2, 3, 4}), "room");
    _engine.Saves().Drain();
    // The second record is shorter, so any bytes left over from the first would show up in the
    // load.
    Saver::SaveAsync(Room({7, 8}), "room");
    _engine.Saves().Drain();
    RoomData loaded;
    ASSERT_TRUE(Saver::Load("room", loaded));
    EXPECT_EQ(loaded._activatorsZoneIndexes, (std::vector<int>{7, 8}));
}

TEST_F(SaverTest, TheLastOfTwoSavesInOneFrameWins) {
    Saver::SaveAsync(Level(1, 100), "Level1");
    // Kept in a variable so that its exact bytes, exit time included, can be compared with the
    // file.
    LevelModel second = Level(1, 250);
    Saver::SaveAsync(second, "Level1");
    _engine.Saves().Drain();
    EXPECT_EQ(ReadFile("Level1"), second.Encode());
}

TEST_F(SaverTest, ALoadSeesThePendingSaveAsItWasAtTheCall) {
    BlockedWriter blocked(_engine.Saves());
    LevelModel live = Level(2, 300);
    // Taken before the model changes: the loads must give a reward of 300, not 999.
    const engine::NrbfRecord saved = live.ToRecord();
    Saver::SaveAsync(live, "Level2");
    live._reward = 999; // The game goes on changing its model; the save keeps the values of the call.

    LevelModel typed;
    EXPECT_TRUE(Saver::Load("Level2", typed));
    EXPECT_EQ(typed.ToRecord(), saved);
    std::unique_ptr<IData> any = Saver::Load("Level2");
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->ToRecord(), saved);
    EXPECT_FALSE(std::filesystem::exists(PathOf("Level2"))) << "the values came from the queue";

    blocked.Release();
    _engine.Saves().Drain();
    EXPECT_EQ(ReadFile("Level2"), typed.Encode());
}

TEST_F(SaverTest, APendingSaveOfAnotherClassCountsAsMissing) {
    BlockedWriter blocked(_engine.Saves());
    StorageData storage;
    storage._count = 4;
    Saver::SaveAsync(storage, "key");
    LevelModel level = Level(5, 5);
    // The queued StorageData cannot fill a LevelModel, so the load fails, resets the values 5 and
    // 5 and logs the key.
    EXPECT_FALSE(Saver::Load("key", level));
    EXPECT_EQ(level.ToRecord(), LevelModel{}.ToRecord());
    ASSERT_EQ(_logged.size(), 1u);
    EXPECT_NE(_logged[0].message.find("\"key\""), std::string::npos) << _logged[0].message;
}

TEST_F(SaverTest, DrainWritesEverySave) {
    for (int i = 0; i < 100; ++i) {
        // Every save has its own key, so none can replace another and all 100 files must appear.
        Saver::SaveAsync(Level(i, i * 10), "Level" + std::to_string(i));
    }
    _engine.Saves().Drain();
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(std::filesystem::exists(PathOf("Level" + std::to_string(i)))) << i;
    }
    for (int i = 0; i < 100; ++i) {
        LevelModel loaded;
        ASSERT_TRUE(Saver::Load("Level" + std::to_string(i), loaded)) << i;
        EXPECT_EQ(loaded._reward, i * 10);
    }
}

TEST_F(SaverTest, AFailedWriteKeepsTheOldFileAndNamesTheKey) {
    Saver::SaveAsync(Level(1, 100), "Level1");
    // The first record must be on disk before the folder is locked, or there would be no old file
    // to keep.
    _engine.Saves().Drain();
    {
        UnwritableFolder locked(_folder.Path());
        Saver::SaveAsync(Level(1, 200), "Level1");
        _engine.Saves().Drain();
    }
    std::vector<std::string> failures = _engine.Saves().TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("\"Level1\""), std::string::npos) << failures[0];
    LevelModel loaded;
    ASSERT_TRUE(Saver::Load("Level1", loaded));
    // A load prefers a pending save, so 100 also shows that the failed save of 200 is no longer in
    // the queue.
    EXPECT_EQ(loaded._reward, 100);
}

TEST_F(SaverTest, KeysThatAreNotPlainFileNamesGetTheirOwnFiles) {
    // Some keys would collide under careless escaping: "a/b" with "a%2Fb", and ".hidden" with
    // "%2Ehidden". The s suffix keeps the part of the last key after its zero character.
    const std::vector<std::string> keys = {"Player (1)", "a/b", "a%2Fb",    ".hidden",
                                           "%2Ehidden",  "50%", "nul\0key"s};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        PlayerGathererModel wallet;
        // Each key stores a different amount, so two keys sharing one file would make at least one
        // load return the wrong number.
        wallet._money = static_cast<int>(i) + 1;
        Saver::SaveAsync(wallet, keys[i]);
    }
    _engine.Saves().Drain();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        PlayerGathererModel wallet;
        ASSERT_TRUE(Saver::Load(keys[i], wallet)) << keys[i];
        EXPECT_EQ(wallet._money, static_cast<int>(i) + 1) << keys[i];
    }
    EXPECT_TRUE(std::filesystem::exists(_folder.Path() / "Player (1)"));
    std::size_t saveFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
        std::string name = entry.path().filename().string();
        // Names with a leading dot are not counted as saves. The key ".hidden" must therefore be
        // stored under a name that starts differently for the total to reach 7.
        saveFiles += name.front() != '.';
    }
    EXPECT_EQ(saveFiles, keys.size());
}

TEST(SaverEngineTest, DestroyingTheEngineWritesPendingSaves) {
    TempFolder folder;
    {
        engine::Engine other(EngineOptionsFor(folder.Path()));
        for (int i = 0; i < 20; ++i) {
            Saver::SaveAsync(Level(i, i), "Level" + std::to_string(i));
        }
    }
    // Used only to map keys to paths, as the engine that wrote the files is already gone.
    engine::SaveWriter writer(folder.Path());
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(std::filesystem::exists(writer.PathOf("Level" + std::to_string(i)))) << i;
    }
}

TEST(SaverWithoutEngineTest, NothingLoadsAndNothingIsSaved) {
    // Holds only if every engine from earlier tests has been destroyed.
    ASSERT_EQ(engine::Engine::Current(), nullptr);
    StorageModel model;
    model._count = 3;
    // Even without an engine a failed load resets the model, so the count goes from 3 to 0.
    EXPECT_FALSE(Saver::Load("key", model));
    EXPECT_EQ(model._count, 0);
    EXPECT_EQ(Saver::Load("key"), nullptr);
    // get() must return here although no writer exists to complete the save, and it reports false.
    EXPECT_FALSE(Saver::SaveAsync(model, "key").get());
}

} // namespace
