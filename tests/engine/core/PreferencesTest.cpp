#include "engine/core/Preferences.h"
#include "engine/core/AtomicFile.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using ::testing::HasSubstr;

class PreferencesTest : public ::testing::Test {
  protected:
    engine::Preferences& Prefs() { return _engine->Prefs(); }
    std::filesystem::path File() const { return _engine.DataFolder() / engine::Preferences::FILE_NAME; }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteFile(const std::string& text) { std::ofstream(File()) << text; }

    TestEngine _engine;
};

TEST_F(PreferencesTest, AValueIsReadBackOnlyAsTheTypeItWasWrittenWith) {
    Prefs().SetInt("int", -4);
    Prefs().SetFloat("float", 0.1f);
    Prefs().SetString("string", "caf\xc3\xa9");
    EXPECT_EQ(Prefs().GetInt("int"), -4);
    EXPECT_EQ(Prefs().GetFloat("float"), 0.1f);
    EXPECT_EQ(Prefs().GetString("string"), "caf\xc3\xa9");
    EXPECT_EQ(Prefs().GetFloat("int", 2.5f), 2.5f);
    EXPECT_EQ(Prefs().GetString("float", "none"), "none");
    EXPECT_EQ(Prefs().GetInt("string", 9), 9);
    EXPECT_EQ(Prefs().GetInt("missing", 3), 3);
    Prefs().DeleteKey("int");
    EXPECT_FALSE(Prefs().HasKey("int"));
}

TEST_F(PreferencesTest, ValuesPersistIntoTheNextEngineWhetherWrittenAtTheEndOfAFrameOrAtQuit) {
    Prefs().SetInt("int", 12);
    Prefs().SetFloat("float", 1.0f / 3);
    _engine.Step();
    Prefs().SetString("string", "after the last frame");
    _engine.Restart();
    EXPECT_EQ(Prefs().GetInt("int"), 12);
    EXPECT_EQ(Prefs().GetFloat("float"), 1.0f / 3);
    EXPECT_EQ(Prefs().GetString("string"), "after the last frame");
}

// A reader holding the old file still sees it whole: the new content arrives by renaming a
// temporary file over it, and no temporary file stays behind.
TEST_F(PreferencesTest, TheFileIsReplacedNotRewrittenInPlace) {
    Prefs().SetInt("version", 1);
    _engine.Step();
    std::filesystem::path reader = _engine.DataFolder() / "reader";
    std::filesystem::create_hard_link(File(), reader);
    std::string before = Read(reader);
    Prefs().SetInt("version", 2);
    _engine.Step();
    EXPECT_EQ(Read(reader), before);
    EXPECT_NE(Read(File()), before);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(_engine.DataFolder())) {
        ++files;
    }
    EXPECT_EQ(files, 2) << "a temporary file was left behind";
}

TEST_F(PreferencesTest, ADamagedFileIsLoggedAndIgnored) {
    for (const char* damaged : {"{\"volume\": {\"type\": \"int\", \"val", "[1, 2]", "", "\x89PNG"}) {
        SCOPED_TRACE(damaged);
        WriteFile(damaged);
        _engine.Restart();
        EXPECT_EQ(Prefs().GetInt("volume", 5), 5);
        auto errors = _engine.LogOf(engine::LogKind::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0].message, HasSubstr(engine::Preferences::FILE_NAME));
    }
}

TEST_F(PreferencesTest, TheFileIsWrittenOnlyInAFrameThatChangedSomething) {
    Prefs().SetInt("volume", 3);
    _engine.Step();
    ASSERT_TRUE(std::filesystem::exists(File()));
    std::filesystem::remove(File());
    _engine.Step();
    Prefs().SetInt("volume", 3);
    _engine.Step();
    EXPECT_FALSE(std::filesystem::exists(File())) << "written without a change";
    Prefs().SetInt("volume", 4);
    _engine.Step();
    EXPECT_TRUE(std::filesystem::exists(File()));
}

} // namespace
