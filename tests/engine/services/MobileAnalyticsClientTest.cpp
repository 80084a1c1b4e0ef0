/*
 * Checks the lines MobileAnalyticsClient appends to its file, one JSON object per call, and the
 * record of the same calls it keeps in memory. The engine's wall clock is replaced by a member of
 * the fixture, so the time stamps are known and whole lines can be compared. Other tests give it
 * bad text, a file cut short and a path it cannot write to.
 */
#include "engine/services/MobileAnalyticsClient.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Kind = engine::AnalyticsCall::Kind;

// A last line without a newline is returned as well, and a file that cannot be opened gives an
// empty list.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// 2026-01-02 03:04:05.678 UTC
constexpr std::chrono::milliseconds FIXED_TIME{1767323045678};

class MobileAnalyticsClientTest : public ::testing::Test {
  protected:
    MobileAnalyticsClientTest() {
        // The clock reads _wallTime anew at each call, so a test moves time on by changing that
        // member.
        _engine->GetTime().SetWallClock([this] { return std::chrono::system_clock::time_point(_wallTime); });
    }
    engine::MobileAnalyticsClient& Client() { return _engine->Module<engine::MobileAnalyticsClient>(); }

    TestEngine _engine;
    std::chrono::milliseconds _wallTime = FIXED_TIME;
};

TEST_F(MobileAnalyticsClientTest, AppendsOneStampedLinePerCallAndNeverTheKey) {
    engine::MobileAnalyticsClient& client = Client();
    client.Activate({"the-secret-key", 10, false, false, true, false});
    client.ResumeSession();
    // From 05.678 this leads to 07.178, the stamp of the later lines.
    _wallTime += std::chrono::milliseconds(1500);
    client.ReportEvent("level_start", {{"level_number", 1}, {"level_name", std::string("Level1")}});
    client.SendEventsBuffer();
    client.ReportErrorFromLog("boom \"quoted\"", "Update on 'Mill'");
    client.PauseSession();

    const char* at = R"({"at":"2026-01-02T03:04:05.678Z",)";
    const char* later = R"({"at":"2026-01-02T03:04:07.178Z",)";
    std::vector<std::string> expected = {
        std::string(at) + R"("call":"activate","session_timeout_sec":10,"logs":false,)" +
            R"("handle_first_activation_as_update":false,"statistics_sending":true,"location_tracking":false})",
        std::string(at) + R"("call":"resume"})",
        std::string(later) +
            R"("call":"report","event":"level_start","params":{"level_number":1,"level_name":"Level1"}})",
        std::string(later) + R"("call":"flush"})",
        std::string(later) + R"("call":"error","message":"boom \"quoted\"","stack":"Update on 'Mill'"})",
        std::string(later) + R"("call":"pause"})",
    };
    // Comparing whole lines also proves that the key is not written; the client keeps it in
    // memory, as checked below.
    EXPECT_EQ(Lines(client.FilePath()), expected);
    EXPECT_EQ(client.FilePath(), _engine.DataFolder() / ".analytics.jsonl");
    EXPECT_EQ(client.Activation().apiKey, "the-secret-key");
    EXPECT_TRUE(client.IsSessionPaused());

    std::vector<engine::AnalyticsCall> calls(client.Calls().begin(), client.Calls().end());
    std::vector<engine::AnalyticsCall> recorded = {
        {Kind::Activate, {}, {}, {}},
        {Kind::Resume, {}, {}, {}},
        {Kind::Report, "level_start", {{"level_number", 1}, {"level_name", std::string("Level1")}}, {}},
        {Kind::Flush, {}, {}, {}},
        {Kind::Error, "boom \"quoted\"", {}, "Update on 'Mill'"},
        {Kind::Pause, {}, {}, {}},
    };
    EXPECT_EQ(calls, recorded);
}

TEST_F(MobileAnalyticsClientTest, TextThatIsNotUtf8StillMakesAWholeLine) {
    // The byte 0xFF never occurs in UTF-8. It is replaced by U+FFFD, whose bytes are EF BF BD, and
    // the rest of the text stays.
    Client().ReportEvent("tutorial", {{"step_name", std::string("bad \xff byte")}});
    std::vector<std::string> lines = Lines(Client().FilePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"step_name\":\"bad \xEF\xBF\xBD byte\""), std::string::npos) << lines[0];
}

TEST_F(MobileAnalyticsClientTest, ALineCutShortByAKilledRunIsClosedBeforeTheNextRunsFirst) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // client writes. The client already exists by then, so it must look for an unfinished line
    // later than at its construction.
    std::ofstream(Client().FilePath(), std::ios::binary)
        << "{\"at\":\"2026-01-01T00:00:00.000Z\"}\n{\"at\":\"20";
    Client().PauseSession();
    Client().ResumeSession();
    std::vector<std::string> lines = Lines(Client().FilePath());
    // One whole line, the cut one, and the two new calls: the missing newline is added once,
    // before the first call.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "{\"at\":\"20");
    EXPECT_EQ(lines[2], R"({"at":"2026-01-02T03:04:05.678Z","call":"pause"})");
    EXPECT_EQ(lines[3], R"({"at":"2026-01-02T03:04:05.678Z","call":"resume"})");
}

TEST_F(MobileAnalyticsClientTest, AFileThatCannotBeWrittenIsReportedOnceAndTheCallsAreKept) {
    // A folder in the file's place makes opening it for writing fail.
    std::filesystem::create_directory(Client().FilePath());
    Client().ReportEvent("level_start", {});
    Client().SendEventsBuffer();
    auto errors = _engine.LogOf(engine::LogKind::Error);
    // Two calls fail to write, yet one error is logged.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find(".analytics.jsonl"), std::string::npos) << errors[0].message;
    EXPECT_EQ(Client().Calls().size(), 2u);
    EXPECT_EQ(Client().ReportCounts().at("level_start"), 1);
}

} // namespace
