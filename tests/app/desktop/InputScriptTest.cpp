/*
 * Checks how a timed input script is read from text and how its steps are handed out. Most cases
 * feed a string through Parse, while the file cases write to a temporary folder and call
 * InputScript::Load. Refusals are expected as InputScriptError, which carries a line number and a
 * message. TakeDue uses up the steps it returns, so the calls in the hand-out test build on each
 * other in order.
 */
#include "app/desktop/InputScript.h"

#include "support/TempFolder.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Kind = InputStep::Kind;

// The name given here is the one the messages quote: the bad scripts' errors must start with
// "input script test.txt line ".
InputScript Parse(const std::string& text) {
    std::istringstream in(text);
    return InputScript::Parse(in, "test.txt");
}

TEST(InputScriptTest, ReadsEachStepInOrderSkippingCommentsAndBlankLines) {
    // Nine lines give seven steps, as the comment and the empty line drop out. Times 2, 4 and 5
    // each come twice: an equal time is not going back.
    InputScript script = Parse("# the options panel\n"
                               "\n"
                               "at 1.5 click 0.955 0.88\n"
                               "  at 2   stick -1 0.5  \n"
                               "at 2 screenshot out/a.png\n"
                               "at 4 stick 0 0\n"
                               "at 4 quit\n"
                               "at 5 key f1\n"
                               "at 5 key escape\n");
    const std::vector<InputStep>& steps = script.Steps();
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0].kind, Kind::Click);
    EXPECT_FLOAT_EQ(steps[0].at, 1.5f);
    EXPECT_EQ(steps[0].point, (engine::Vector2{0.955f, 0.88f}));
    EXPECT_EQ(steps[1].kind, Kind::Stick);
    EXPECT_EQ(steps[1].point, (engine::Vector2{-1, 0.5f}));
    EXPECT_EQ(steps[2].kind, Kind::Screenshot);
    EXPECT_EQ(steps[2].file, "out/a.png");
    EXPECT_EQ(steps[3].point, (engine::Vector2{}));
    EXPECT_EQ(steps[4].kind, Kind::Quit);
    EXPECT_FLOAT_EQ(steps[4].at, 4);
    EXPECT_EQ(steps[5].kind, Kind::Key);
    EXPECT_EQ(steps[5].key, InputStep::Key::F1);
    EXPECT_EQ(steps[6].key, InputStep::Key::Escape);
}

TEST(InputScriptTest, HandsOutEachStepOnceWhenItsTimeIsReached) {
    InputScript script = Parse("at 0 stick 1 0\nat 2 click 0.5 0.5\nat 2 screenshot a.png\nat 3 quit\n");
    // A step is due at exactly its own time, not only after it.
    EXPECT_EQ(script.TakeDue(0).size(), 1u);
    EXPECT_TRUE(script.TakeDue(1.9f).empty());
    EXPECT_FALSE(script.Due(1.9f));
    // Due takes nothing: both steps of time 2 are still there for the TakeDue that follows.
    EXPECT_TRUE(script.Due(2));
    std::span<const InputStep> due = script.TakeDue(2.5f);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].kind, Kind::Click);
    EXPECT_EQ(due[1].kind, Kind::Screenshot);
    EXPECT_TRUE(script.TakeDue(2.5f).empty());
    // A late call catches up: the quit of time 3 comes out at 100, and then nothing is left to be
    // due.
    EXPECT_EQ(script.TakeDue(100).size(), 1u);
    EXPECT_FALSE(script.Due(100));
}

struct BadScript {
    const char* text;
    int line;
    const char* problem;
};

TEST(InputScriptTest, RefusesABadLineNamingItsNumberAndTheProblem) {
    // The texts nan, inf and 2s are ones a reader such as strtof takes in whole or in part, so
    // they must be refused on purpose.
    const BadScript cases[] = {
        {"at 1 jump 0 0\n", 1, "line 1: unknown step 'jump' (click, stick, key, screenshot or quit)"},
        {"click 0.5 0.5\n", 1, "line 1: a step reads 'at SECONDS VERB ...'"},
        {"at 1\n", 1, "a step reads"},
        {"at x click 0.5 0.5\n", 1, "line 1: bad time 'x' (a number from 0 to 3600)"},
        {"at -1 quit\n", 1, "bad time '-1'"},
        {"at nan quit\n", 1, "bad time 'nan'"},
        {"at inf quit\n", 1, "bad time 'inf'"},
        {"at 3601 quit\n", 1, "bad time '3601'"},
        {"at 2s quit\n", 1, "bad time '2s'"},
        {"# fine\nat 1 click 0.5 1.2\n", 2, "line 2: bad window fraction '1.2' (a number from 0 to 1)"},
        {"at 1 click 0.5 half\n", 1, "bad window fraction 'half'"},
        {"at 1 click 0.5\n", 1, "'click' takes two numbers"},
        {"at 1 stick 0 -1.5\n", 1, "bad tilt '-1.5' (a number from -1 to 1)"},
        {"at 1 stick 1 0 0\n", 1, "'stick' takes two numbers"},
        {"at 1 screenshot\n", 1, "'screenshot' takes a file"},
        {"at 1 screenshot a.png b.png\n", 1, "'screenshot' takes a file"},
        {"at 1 quit now\n", 1, "'quit' takes nothing"},
        {"at 1 key\n", 1, "'key' takes a key"},
        {"at 1 key space\n", 1, "unknown key 'space' (escape, f1, left or right)"},
        {"at 2 quit\n\nat 1.5 click 0.5 0.5\n", 3, "line 3: time 1.5 goes back before 2"},
    };
    for (const BadScript& c : cases) {
        try {
            Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the start, so this is a test
            // of the prefix.
            EXPECT_EQ(std::string(e.what()).rfind("input script test.txt line ", 0), 0u) << e.what();
        }
    }
}

TEST(InputScriptTest, RefusesAFileItCannotRead) {
    TempFolder folder;
    std::filesystem::path unreadable = folder.Path() / "unreadable.txt";
    // The text is a valid script, so an error can come only from the reading.
    std::ofstream(unreadable) << "at 1 quit\n";
    UnreadableFile locked(unreadable);
    for (const std::filesystem::path& file : {folder.Path() / "missing.txt", folder.Path(), unreadable}) {
        try {
            InputScript::Load(file);
            ADD_FAILURE() << "read " << file;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.Line(), 0);
            EXPECT_EQ(std::string(e.what()), "input script " + file.string() + ": cannot be read");
        }
    }
}

TEST(InputScriptTest, LoadsAFile) {
    TempFolder folder;
    std::filesystem::path file = folder.Path() / "script.txt";
    std::ofstream(file) << "at 1 click 0.25 0.75\nat 2 quit\n";
    EXPECT_EQ(InputScript::Load(file).Steps().size(), 2u);
}

} // namespace
