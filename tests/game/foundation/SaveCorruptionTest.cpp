/*
 * Gives the loader damaged, unreadable and missing saves and checks that it reports no model,
 * resets the caller's model and logs one error. Broken files are derived from one good encoding,
 * written under KEY and loaded; the bad file must then be found under the name ".Quest.damaged".
 * The log helper empties the captured log after checking it, so the next round of a loop starts
 * from zero.
 */
#include "SaveFixture.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

using SaveSystem::Saver;
using Bytes = std::vector<std::uint8_t>;

const std::string KEY = "Quest";

// The temporary stream creates an empty file and closes it within the statement, so resize_file
// has something to enlarge.
std::filesystem::path Written(const std::filesystem::path& path) {
    std::ofstream{path};
    return path;
}

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Changes the first match only, on its own copy, and the two patterns may differ in length. A
// missing pattern fails the test, since unchanged good bytes would otherwise pass as a damage.
Bytes Replaced(Bytes bytes, const Bytes& from, const Bytes& to) {
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (at == bytes.end()) {
        ADD_FAILURE() << "the pattern to replace is missing";
        return bytes;
    }
    at = bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(at, to.begin(), to.end());
    return bytes;
}

Bytes Appended(Bytes bytes, const Bytes& tail) {
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// The values differ from those of a fresh model, so a reset by a failed load is visible.
TutorialModel Stored() {
    TutorialModel model;
    model._currentPartIndex = 4;
    model._rewardsIndexes = std::vector<int>{1, 3};
    model._isComplete = true;
    return model;
}

struct Damage {
    std::string name;
    Bytes bytes;
};

std::vector<Damage> Damages() {
    const Bytes good = Stored().Encode();
    StorageData other;
    other._count = 3;
    // Each entry breaks one thing in an otherwise good file or replaces the file altogether. In
    // the huge array case the length goes from 2, the size of _rewardsIndexes, to 2147483647 while
    // the bytes after it stay the same, so the length promises far more than the file holds. In
    // the class name cases 0x0D is 13, the number of letters in TutorialModel.
    std::vector<Damage> damages = {
        {"another model's file", other.Encode()},
        {"another class name", Replaced(good, Text("TutorialModel"), Text("TutorialModeX"))},
        {"a member of another type",
         Replaced(good, {0x00, 0x03, 0x00, 0x08, 0x7E}, {0x00, 0x03, 0x00, 0x0B, 0x7E})},
        {"extra trailing bytes", Appended(good, {0x0B})},
        {"a huge string length",
         Replaced(good, Text("\x0DTutorialModel"), Text("\xFF\xFF\xFF\xFF\x07TutorialModel"))},
        {"a huge array length", Replaced(good, {0x0F, 0x04, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00},
                                         {0x0F, 0x04, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"an empty file", {}},
        {"text instead of a record", Text("{\"_currentPartIndex\": 4}")},
    };
    // Adds every proper prefix of the good file. Length 0 is already in the table as the empty
    // file, and the full length is left out because it loads.
    for (std::size_t length = 1; length < good.size(); ++length) {
        damages.push_back({"cut after " + std::to_string(length) + " bytes",
                           Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length))});
    }
    return damages;
}

class SaveCorruptionTest : public SaveFixture {
  protected:
    void ExpectOneLogLineAboutTheKey() {
        // A failed ASSERT leaves only this helper, before the clear below, so the old entries also
        // disturb the count in the caller's next round.
        ASSERT_EQ(_logged.size(), 1u);
        EXPECT_EQ(_logged[0].kind, engine::LogKind::Error);
        EXPECT_NE(_logged[0].message.find("\"" + KEY + "\""), std::string::npos) << _logged[0].message;
        EXPECT_NE(_logged[0].message.find("kept as ." + KEY + ".damaged"), std::string::npos)
            << _logged[0].message;
        _logged.clear();
    }
    void ExpectSetAside(const Bytes& bytes) {
        EXPECT_FALSE(std::filesystem::exists(PathOf(KEY)));
        // The bytes are an optional, so a file that was not kept differs even from the empty
        // damage.
        EXPECT_EQ(engine::ReadWholeFile(_folder.Path() / ("." + KEY + ".damaged"), 1 << 20).bytes, bytes);
    }
};

// The fresh model saved next must not replace what the player may still want back.
TEST_F(SaveCorruptionTest, ADamagedFileCountsAsMissingIsLoggedAndSetAside) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        // Both ways of loading see every damage, except that a StorageData file is valid when the
        // class is taken from the file. Rounds share one ".damaged" name, so each file set aside
        // has to take the place of the one before.
        for (bool anyModel : {false, true}) {
            if (anyModel && damage.name == "another model's file") {
                continue; // a model for the generic load
            }
            WriteFile(KEY, damage.bytes);
            TutorialModel model = Stored();
            if (anyModel) {
                EXPECT_EQ(Saver::Load(KEY), nullptr);
            } else {
                EXPECT_FALSE(Saver::Load(KEY, model));
                EXPECT_EQ(model.ToRecord(), TutorialModel{}.ToRecord());
            }
            ExpectOneLogLineAboutTheKey();
            ExpectSetAside(damage.bytes);
        }
    }
}

TEST_F(SaveCorruptionTest, TheUndamagedFileLoads) {
    WriteFile(KEY, Stored().Encode());
    TutorialModel model;
    EXPECT_TRUE(Saver::Load(KEY, model));
    EXPECT_EQ(model.ToRecord(), Stored().ToRecord());
    EXPECT_TRUE(_logged.empty());
}

TEST_F(SaveCorruptionTest, AMissingFileIsAQuietFreshStart) {
    TutorialModel model = Stored();
    EXPECT_FALSE(Saver::Load(KEY, model));
    EXPECT_EQ(model.ToRecord(), TutorialModel{}.ToRecord());
    EXPECT_EQ(Saver::Load(KEY), nullptr);
    EXPECT_TRUE(_logged.empty());
}

// A save the game cannot even open is set aside like a damaged one: in the same run the game saves
// its fresh model, which would otherwise replace it (a wallet of 12345 became 0).
TEST_F(SaveCorruptionTest, AFileThatCannotBeReadIsSetAsideBeforeTheFreshModelIsSaved) {
    // Each case puts something at the save's path that cannot be read like an ordinary save.
    // Opening a pipe for reading normally waits for a writer, /dev/zero never ends, and the last
    // file has 1048577 bytes, one more than 1 << 20.
    const std::vector<std::pair<std::string, std::function<void(const std::filesystem::path&)>>> cases = {
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); }},
        {"a named pipe", [](const auto& path) { ::mkfifo(path.c_str(), 0644); }},
        {"a link to /dev/zero", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"a file too long for a model",
         [](const auto& path) { std::filesystem::resize_file(Written(path), (1 << 20) + 1); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        make(PathOf(KEY));
        TutorialModel model;
        EXPECT_FALSE(Saver::Load(KEY, model));
        ExpectOneLogLineAboutTheKey();
        // symlink_status looks at the entry itself and does not follow it, so the moved link is
        // tested and not /dev/zero.
        EXPECT_TRUE(std::filesystem::exists(
            std::filesystem::symlink_status(_folder.Path() / ("." + KEY + ".damaged"))));
        // The save must find the path free: a folder still standing there could not be replaced by
        // a file.
        Saver::SaveAsync(Stored(), KEY);
        _engine.Saves().Drain();
        EXPECT_TRUE(_engine.Saves().TakeFailures().empty());
        ASSERT_TRUE(Saver::Load(KEY, model));
        // The next case can create its entry only if the path is free. remove_all is needed for
        // the kept entry because it may be a folder, and for a link it removes the link and not
        // its target.
        std::filesystem::remove(PathOf(KEY));
        std::filesystem::remove_all(_folder.Path() / ("." + KEY + ".damaged"));
    }
}

// Permission bits bind root too here: the test drops its effective user id.
TEST_F(SaveCorruptionTest, AFileWithoutReadPermissionIsSetAsideAndKeepsItsContent) {
    WriteFile(KEY, Stored().Encode());
    {
        UnreadableFile locked(PathOf(KEY));
        TutorialModel model;
        // Moving a file within a folder needs rights on the folder and not on the file, so a save
        // that cannot be read can still be set aside.
        EXPECT_FALSE(Saver::Load(KEY, model));
        ExpectOneLogLineAboutTheKey();
        Saver::SaveAsync(TutorialModel{}, KEY);
        _engine.Saves().Drain();
    }
    EXPECT_TRUE(_engine.Saves().TakeFailures().empty());
    ::chmod((_folder.Path() / ("." + KEY + ".damaged")).c_str(), 0644);
    EXPECT_EQ(engine::ReadWholeFile(_folder.Path() / ("." + KEY + ".damaged"), 1 << 20).bytes,
              Stored().Encode());
}

TEST_F(SaveCorruptionTest, AnyModelLoadOfAnUnknownClassIsLogged) {
    // The length byte changes along with the name, from 13 to 14 letters, so the record stays well
    // formed and only the class is unknown.
    WriteFile(KEY, Replaced(Stored().Encode(), Text("\x0DTutorialModel"), Text("\x0ESystem.Console")));
    EXPECT_EQ(Saver::Load(KEY), nullptr);
    ExpectOneLogLineAboutTheKey();
}

} // namespace
