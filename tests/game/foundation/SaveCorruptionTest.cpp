#include "SaveFixture.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/foundation/SaveSystem/Saver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using SaveSystem::Saver;
using Bytes = std::vector<std::uint8_t>;

const std::string KEY = "Quest";

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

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
    for (std::size_t length = 1; length < good.size(); ++length) {
        damages.push_back({"cut after " + std::to_string(length) + " bytes",
                           Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length))});
    }
    return damages;
}

class SaveCorruptionTest : public SaveFixture {
  protected:
    void ExpectOneLogLineAboutTheKey() {
        ASSERT_EQ(_logged.size(), 1u);
        EXPECT_EQ(_logged[0].kind, engine::LogKind::Error);
        EXPECT_NE(_logged[0].message.find("\"" + KEY + "\""), std::string::npos) << _logged[0].message;
        _logged.clear();
    }
};

TEST_F(SaveCorruptionTest, ADamagedFileCountsAsMissingIsLoggedAndStaysOnDisk) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        WriteFile(KEY, damage.bytes);

        TutorialModel model = Stored();
        EXPECT_FALSE(Saver::Load(KEY, model));
        EXPECT_EQ(model.ToRecord(), TutorialModel{}.ToRecord());
        ExpectOneLogLineAboutTheKey();

        if (damage.name != "another model's file") {
            EXPECT_EQ(Saver::Load(KEY), nullptr);
            ExpectOneLogLineAboutTheKey();
        }
        EXPECT_EQ(ReadFile(KEY), damage.bytes) << "loading never changes the file";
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

TEST_F(SaveCorruptionTest, AFolderInPlaceOfTheFileIsLogged) {
    std::filesystem::create_directory(PathOf(KEY));
    TutorialModel model;
    EXPECT_FALSE(Saver::Load(KEY, model));
    ExpectOneLogLineAboutTheKey();
}

TEST_F(SaveCorruptionTest, AnyModelLoadOfAnUnknownClassIsLogged) {
    WriteFile(KEY, Replaced(Stored().Encode(), Text("\x0DTutorialModel"), Text("\x0ESystem.Console")));
    EXPECT_EQ(Saver::Load(KEY), nullptr);
    ExpectOneLogLineAboutTheKey();
}

} // namespace
