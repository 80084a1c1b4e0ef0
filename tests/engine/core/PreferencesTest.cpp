/*
 * Runs an engine's preference store against a real file in the test's data folder. A test sets
 * values through Prefs(), lets Step() or Restart() bring them to the file, then checks the values
 * read back, the files in the folder and the error log. A value set since the last step is not on
 * disk yet, so a test that looks at File() steps or restarts first. Tests that plant a bad file do
 * so before Restart(), because the store reads the file when the engine starts.
 */
#include "engine/core/Preferences.h"
#include "engine/core/AtomicFile.h"
#include "support/TestEngine.h"
#include "support/UnreadableFile.h"
#include "support/UnwritableFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <sys/stat.h>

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
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call. An existing file is cut to nothing first, and empty text still leaves a file of
    // zero bytes.
    void WriteFile(const std::string& text) { std::ofstream(File()) << text; }
    std::filesystem::path SetAside() const {
        return _engine.DataFolder() / ("." + std::string(engine::Preferences::FILE_NAME) + ".damaged");
    }
    void ExpectOneErrorNamingTheFile() {
        auto errors = _engine.LogOf(engine::LogKind::Error);
        // Stops before errors[0] would read an empty list. A failed ASSERT leaves just this
        // helper, and the calling test runs on.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0].message, HasSubstr(File().string()));
        EXPECT_THAT(errors[0].message, HasSubstr("kept as ..preferences.json.damaged"));
    }
    void ExpectSetAside(const std::string& content) {
        ExpectOneErrorNamingTheFile();
        EXPECT_FALSE(std::filesystem::exists(File()));
        EXPECT_EQ(Read(SetAside()), content);
    }

    TestEngine _engine;
};

TEST_F(PreferencesTest, AValueIsReadBackOnlyAsTheTypeItWasWrittenWith) {
    Prefs().SetInt("int", -4);
    Prefs().SetFloat("float", 0.1f);
    Prefs().SetString("string", "caf\xc3\xa9");
    EXPECT_EQ(Prefs().GetInt("int"), -4);
    EXPECT_EQ(Prefs().GetFloat("float"), 0.1f);
    EXPECT_EQ(Prefs().GetString("string"), "caf\xc3\xa9");
    // A key held as another type counts as missing: the int -4 asked for as a float gives the
    // fallback 2.5, not -4.0.
    EXPECT_EQ(Prefs().GetFloat("int", 2.5f), 2.5f);
    EXPECT_EQ(Prefs().GetString("float", "none"), "none");
    EXPECT_EQ(Prefs().GetInt("string", 9), 9);
    EXPECT_EQ(Prefs().GetInt("missing", 3), 3);
    Prefs().DeleteKey("int");
    EXPECT_FALSE(Prefs().HasKey("int"));
}

TEST_F(PreferencesTest, ValuesPersistIntoTheNextEngineWhetherWrittenAtTheEndOfAFrameOrAtQuit) {
    Prefs().SetInt("int", 12);
    // One third has no short decimal form: written with six digits, 0.333333 would come back as a
    // different float, and the exact comparison below would fail.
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
    // A hard link is a second name for the same file. Renaming over File() leaves this one with
    // the old content, while a rewrite in place would change what both names show.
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

TEST_F(PreferencesTest, ADamagedFileIsLoggedAndSetAside) {
    for (const char* damaged : {"{\"volume\": {\"type\": \"int\", \"val", "[1, 2]", "", "\x89PNG"}) {
        SCOPED_TRACE(damaged);
        WriteFile(damaged);
        // Nothing was set in this engine, so its quit does not write over the planted text.
        _engine.Restart();
        EXPECT_EQ(Prefs().GetInt("volume", 5), 5);
        // Each round expects exactly one error because the log starts anew with a restart, and the
        // set-aside file of the round before gives way to the new one.
        ExpectSetAside(damaged);
    }
}

// A pipe would block the start for ever and /dev/zero would fill memory: the game starts without
// stored preferences, says so once, and writes a fresh file where the unusable one was.
TEST_F(PreferencesTest, AFileThatIsNotARegularFileOrTooLongIsSetAsideAndReplaced) {
    const std::pair<const char*, std::function<void(const std::filesystem::path&)>> cases[] = {
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); }},
        {"a named pipe", [](const auto& path) { ::mkfifo(path.c_str(), 0644); }},
        {"a link to /dev/zero", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"too long",
         [](const auto& path) {
             std::ofstream{path};
             std::filesystem::resize_file(path, engine::Preferences::MAX_FILE_BYTES + 1);
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove(File());
        make(File());
        _engine.Restart();
        EXPECT_FALSE(Prefs().HasKey("volume"));
        ExpectOneErrorNamingTheFile();
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(SetAside())));
        Prefs().SetInt("volume", 7);
        _engine.Restart();
        EXPECT_EQ(Prefs().GetInt("volume"), 7);
        // Clears the way for the next round, whose check would otherwise be met by this round's
        // leftover; remove_all also takes a folder.
        std::filesystem::remove_all(SetAside());
    }
}

// Permission bits bind root too here: the test drops its effective user id.
TEST_F(PreferencesTest, AFileWithoutReadPermissionKeepsItsKeysAside) {
    Prefs().SetInt("volume", 9);
    _engine.Step();
    const std::string stored = Read(File());
    {
        UnreadableFile locked(File());
        _engine.Restart();
        EXPECT_EQ(Prefs().GetInt("volume", 5), 5);
        // This write must not land on the stored file, which still holds keys the store could not
        // read.
        Prefs().SetInt("music", 1);
        _engine.Step();
    }
    ExpectOneErrorNamingTheFile();
    ::chmod(SetAside().c_str(), 0644);
    // The set-aside file kept its missing read permission, hence the chmod; without it Read()
    // would give an empty string.
    EXPECT_EQ(Read(SetAside()), stored);
}

TEST_F(PreferencesTest, TheFileIsWrittenOnlyInAFrameThatChangedSomething) {
    Prefs().SetInt("volume", 3);
    _engine.Step();
    ASSERT_TRUE(std::filesystem::exists(File()));
    // With the file gone, its return shows that something was written; setting 3 over 3 does not
    // count as a change.
    std::filesystem::remove(File());
    _engine.Step();
    Prefs().SetInt("volume", 3);
    _engine.Step();
    EXPECT_FALSE(std::filesystem::exists(File())) << "written without a change";
    Prefs().SetInt("volume", 4);
    _engine.Step();
    EXPECT_TRUE(std::filesystem::exists(File()));
}

// What JSON cannot hold as it is still reads back after a restart, and writing it at quit throws
// nothing: infinities and NaN as words, text that is not UTF-8 as hex digits.
TEST_F(PreferencesTest, ValuesThatJsonCannotHoldAsTheyAreReadBackUnchanged) {
    const float INF = std::numeric_limits<float>::infinity();
    // The literal after \x80 is split because a, b and c are hex digits and would join the escape.
    // The text with a zero byte gives its length of 3, or it would end at the a.
    const std::pair<const char*, std::string> texts[] = {{"Utf8", "caf\xc3\xa9"},
                                                         {"Latin1", "caf\xe9"},
                                                         {"LoneContinuation", "\x80"
                                                                              "abc"},
                                                         {"Overlong", "\xc0\xaf"},
                                                         {"Surrogate", "\xed\xa0\x80"},
                                                         {"Truncated", "ok\xe2\x82"},
                                                         {"WithNul", std::string("a\0b", 3)}};
    for (const auto& [key, text] : texts) {
        Prefs().SetString(key, text);
    }
    Prefs().SetFloat("inf", INF);
    Prefs().SetFloat("-inf", -INF);
    Prefs().SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    _engine.Restart();
    for (const auto& [key, text] : texts) {
        EXPECT_EQ(Prefs().GetString(key), text) << key;
    }
    EXPECT_EQ(Prefs().GetFloat("inf"), INF);
    EXPECT_EQ(Prefs().GetFloat("-inf"), -INF);
    // NaN equals nothing, itself included, so isnan takes the place of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(Prefs().GetFloat("nan")));
    EXPECT_TRUE(_engine.LogOf(engine::LogKind::Error).empty());
}

// A key is the program's own constant, so one that is not UTF-8 text is a fault: said, not stored.
TEST_F(PreferencesTest, AKeyThatIsNotUtf8IsRefusedWithAnErrorAndTheOthersAreStored) {
    Prefs().SetInt("bad\xff", 1);
    Prefs().SetInt("good", 2);
    EXPECT_FALSE(Prefs().HasKey("bad\xff"));
    auto errors = _engine.LogOf(engine::LogKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].message, HasSubstr("626164ff (hex) is not UTF-8 text"));
    _engine.Restart();
    EXPECT_EQ(Prefs().GetInt("good"), 2);
}

TEST_F(PreferencesTest, AFailingWriteIsLoggedOnceUntilAWriteSucceedsAndRetriedEveryFrame) {
    Prefs().SetInt("volume", 1);
    // Held in an optional so that the folder can be locked and released at chosen points.
    std::optional<UnwritableFolder> locked(_engine.DataFolder());
    _engine.Step(3);
    EXPECT_EQ(_engine.LogOf(engine::LogKind::Error).size(), 1u);
    locked.reset();
    _engine.Step();
    // Nothing was set since the failure, so the file can only come from a retry of the pending
    // value.
    EXPECT_TRUE(std::filesystem::exists(File())) << "the failed write was not tried again";
    Prefs().SetInt("volume", 2);
    locked.emplace(_engine.DataFolder());
    _engine.Step(2);
    locked.reset();
    auto errors = _engine.LogOf(engine::LogKind::Error);
    ASSERT_EQ(errors.size(), 2u) << "a new failure after a success is said again";
    EXPECT_THAT(errors[1].message, HasSubstr("preferences not written"));
}

} // namespace
