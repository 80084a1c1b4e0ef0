/*
 * Checks what the analytics components send, log and keep when a scene holding them is loaded,
 * reloaded, or loaded after a restart. The scene is generated as JSON, and the calls the
 * components make are recorded by clients that the tests read back. Real time comes from a number
 * the test sets, so durations are exact, and the data folder outlives a restart, so counts can
 * carry over between runs. Loading does not step a frame; a test that needs first-frame work or
 * the removal of a second copy steps the engine itself.
 */
#include "engine/assets/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/services/MobileAnalyticsClient.h"
#include "engine/services/ProductAnalyticsClient.h"
#include "engine/services/SocialSdk.h"
#include "game/GameTypes.h"
#include "game/interface/analytics/Analizer.h"
#include "game/interface/analytics/MobileAnalytics.h"
#include "game/interface/analytics/ProductAnalyticsStarter.h"
#include "game/interface/analytics/SocialSdkStarter.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;
using Kind = engine::AnalyticsCall::Kind;
using engine::ParamMap;

// Put into the scene as the client's key. One test checks that it arrives at activation and that
// the client's file does not contain it.
const std::string API_KEY = "mobile-key-kept-out-of-every-line";

// The defaults describe a complete, working scene, so a test names just the field it changes.
struct SceneContent {
    bool mobile = true;
    bool exceptionsReporting = true;
    std::string productKey = ProductAnalyticsStarter::DEFAULT_API_KEY;
};

// Without the mobile part the other three objects stay the same, ids included, so a test can leave
// out the sender alone.
json AnalyticsScene(const SceneContent& content) {
    json objects = json::array();
    if (content.mobile) {
        objects.push_back(
            {{"name", "MobileAnalytics"},
             {"id", 1},
             {"components",
              {{{"type", "MobileAnalytics"},
                {"fields", {{"ApiKey", API_KEY}, {"ExceptionsReporting", content.exceptionsReporting}}}}}}});
    }
    objects.push_back({{"name", "Analizer"}, {"id", 2}, {"components", {{{"type", "Analizer"}}}}});
    objects.push_back(
        {{"name", "ProductAnalyticsStarter"},
         {"id", 3},
         {"components",
          {{{"type", "ProductAnalyticsStarter"}, {"fields", {{"_apiKey", content.productKey}}}}}}});
    objects.push_back(
        {{"name", "SocialSdkStarter"}, {"id", 4}, {"components", {{{"type", "SocialSdkStarter"}}}}});
    return {{"name", "Analytics"}, {"objects", objects}};
}

// A scene holding the analytics objects, as the boot scene does, loaded on an engine whose real
// clock the test sets; the data folder lasts across restarts.
class AnalyticsTest : public ::testing::Test {
  protected:
    AnalyticsTest() { Prepare(); }
    void Load(const SceneContent& content = {}) {
        // The file is written anew at each load, so the same name can carry different content
        // within one test.
        std::ofstream(_assets.Path() / "Analytics.json") << AnalyticsScene(content).dump();
        _engine->Scenes().LoadSceneFile("Analytics.json");
    }
    // A new run of the game on the same data folder.
    void Restart() {
        _engine.Restart();
        // The restarted engine needs its types and clock set again before a scene can load.
        // References to modules of the earlier run must not be used after this.
        Prepare();
    }
    void Prepare() {
        RegisterGameTypes(_engine->Types());
        // The clock reads the member at each call, so assigning to it moves time at once, without
        // stepping a frame.
        _engine->GetTime().SetRealClock([this] { return _now; });
    }
    Analizer& Builder() { return *Analizer::Instance(_engine.Get()); }
    engine::MobileAnalyticsClient& Client() { return MobileAnalytics::Client(_engine.Get()); }
    // Returns copies in call order, so the result stays valid when later calls are recorded.
    std::vector<engine::AnalyticsCall> CallsOf(Kind kind) {
        std::vector<engine::AnalyticsCall> found;
        std::copy_if(Client().Calls().begin(), Client().Calls().end(), std::back_inserter(found),
                     [kind](const engine::AnalyticsCall& call) { return call.kind == kind; });
        return found;
    }
    std::string LastInfo() {
        auto infos = _engine.LogOf(engine::LogKind::Info);
        // An empty text stands for no line logged yet.
        return infos.empty() ? "" : infos.back().message;
    }
    // For whole-number parameters: a key that holds another type makes std::get throw, while a
    // missing key gives -1, which differs from the counts the tests expect.
    int Param(const engine::AnalyticsCall& call, const std::string& key) {
        for (const auto& [name, value] : call.params) {
            if (name == key) {
                return std::get<int>(value);
            }
        }
        return -1;
    }

    // Declared before the engine because the engine's initialiser uses its path, and so that the
    // folder is removed after the engine is gone.
    TempFolder _assets;
    TestEngine _engine{{{}, 1, _assets.Path()}};
    // Real time in seconds, as the engine's clock reports it.
    double _now = 0;
};

// The seven keys every level event starts with, then `more`.
ParamMap LevelMap(int level, const std::string& name, int count, int loop, const ParamMap& more = {}) {
    const std::string normal = "normal";
    ParamMap params = {{"level_number", level},
                       {"level_name", name},
                       {"level_count", count},
                       {"level_diff", normal},
                       {"level_loop", loop},
                       {"level_type", normal},
                       {"game_mode", std::string("classic")}};
    // The extra keys go at the end. Order counts, since the maps are compared as sequences and the
    // logged JSON lists its keys in the same order.
    params.insert(params.end(), more.begin(), more.end());
    return params;
}

// One call with its moment on the real clock, the report it must send and the log line it must
// leave. Event and line are held apart because they can differ: completing a level sends
// lvl_complete, while its line begins with level_finish.
struct EventCase {
    const char* what;
    double at;
    std::function<void(engine::Engine&)> call;
    std::string event;
    ParamMap params;
    std::string logLine;
};

TEST_F(AnalyticsTest, EveryEventSendsItsMapInOrderAndLogsItsLine) {
    Load();
    auto builder = [](engine::Engine& e) -> Analizer& { return *Analizer::Instance(e); };
    // The cases run in this order on one engine and build on each other. The level starts at 10
    // and finishes at 17.9, so 7.9 s is cut to 7. Level 2 was not started, so its loop is 0 and
    // its time runs from the last start, 18 - 10 = 8. The stage runs from 20 to 23.5 and gives 3,
    // and the second stage start raises the stage count from 1 to 2.
    std::vector<EventCase> cases = {
        {"level start", 10, [&](engine::Engine& e) { builder(e).LevelMetricaStart(1, "Level1"); },
         "level_start", LevelMap(1, "Level1", 1, 1),
         R"(level_start : {"level_number":1,"level_name":"Level1","level_count":1,"level_diff":"normal",)"
         R"("level_loop":1,"level_type":"normal","game_mode":"classic"})"},
        {"level finish, 7.9 s later", 17.9,
         [&](engine::Engine& e) { builder(e).LevelMetricaFinish("win", 1, "Level1"); }, "level_finish",
         LevelMap(1, "Level1", 1, 1, {{"result", std::string("win")}, {"time", 7}}),
         R"(level_finish : {"level_number":1,"level_name":"Level1","level_count":1,"level_diff":"normal",)"
         R"("level_loop":1,"level_type":"normal","game_mode":"classic","result":"win","time":7})"},
        {"finish of a level not started in this run", 18,
         [&](engine::Engine& e) { builder(e).LevelMetricaFinish("game_closed", 2, "Level2"); },
         "level_finish", LevelMap(2, "Level2", 1, 0, {{"result", std::string("game_closed")}, {"time", 8}}),
         R"(level_finish : {"level_number":2,"level_name":"Level2","level_count":1,"level_diff":"normal",)"
         R"("level_loop":0,"level_type":"normal","game_mode":"classic","result":"game_closed","time":8})"},
        {"first stage start",
         20,
         [&](engine::Engine& e) { builder(e).SendStartQuestData(2, "level2", false); },
         "stage_start",
         {{"stage_number", 2}, {"stage_name", std::string("level2")}, {"stage_count", 1}},
         R"(stage_start : {"stage_number":2,"stage_name":"level2","stage_count":1})"},
        {"stage finish, 3.5 s later",
         23.5,
         [&](engine::Engine& e) { builder(e).SendFinishQuestData(2, "level2"); },
         "stage_finish",
         {{"stage_number", 2}, {"stage_name", std::string("level2")}, {"stage_count", 1}, {"time", 3}},
         R"(stage_finish : {"stage_number":2,"stage_name":"level2","stage_count":1,"time":3})"},
        {"next stage start",
         23.5,
         [&](engine::Engine& e) { builder(e).SendStartQuestData(3, "level3", true); },
         "stage_start",
         {{"stage_number", 3}, {"stage_name", std::string("level3")}, {"stage_count", 2}},
         R"(stage_start : {"stage_number":3,"stage_name":"level3","stage_count":2})"},
        {"level complete",
         30,
         [&](engine::Engine& e) { builder(e).SendCompleteLevel(1); },
         "lvl_complete",
         {{"level_number", 1}},
         R"(level_finish : {"level_number":1})"},
        {"tutorial step",
         31,
         [&](engine::Engine& e) { builder(e).SendTutorial("tutorial", "Gather wheat", "start"); },
         "tutorial",
         {{"step_name", std::string("Gather wheat")}, {"stage", std::string("start")}},
         R"(tutorial : {"step_name":"Gather wheat","stage":"start"})"},
        {"need paper",
         32,
         [&](engine::Engine& e) { builder(e).SendNeedPaper("need_paper"); },
         "need_paper",
         {},
         "need_paper : {}"},
        {"rate answer, not logged",
         33,
         [](engine::Engine& e) { MobileAnalytics::ActiveInstance(e)->RateUs(5); },
         "rate_us",
         {{"show_reason", std::string("new_version")}, {"rate_result", 5}},
         "need_paper : {}"},
    };
    for (const EventCase& c : cases) {
        // Adds the case's description to a failure, since all cases share the same assertions.
        SCOPED_TRACE(c.what);
        _now = c.at;
        c.call(_engine.Get());
        const auto& calls = Client().Calls();
        // Stops before the index below, which is unsigned and would wrap round with fewer than two
        // calls.
        ASSERT_GE(calls.size(), 2u);
        // The report must be directly followed by a flush, so the two newest calls are the report
        // and its flush.
        EXPECT_EQ(calls[calls.size() - 2], (engine::AnalyticsCall{Kind::Report, c.event, c.params, {}}));
        EXPECT_EQ(calls.back().kind, Kind::Flush);
        // For the rate answer the expected line is the one from the case before, which shows that
        // nothing new was logged.
        EXPECT_EQ(LastInfo(), c.logLine);
    }
    // The loop looks at the two newest calls of each case; the totals rule out extra reports or
    // flushes before them.
    EXPECT_EQ(CallsOf(Kind::Report).size(), cases.size());
    EXPECT_EQ(CallsOf(Kind::Flush).size(), cases.size());
}

TEST_F(AnalyticsTest, LevelLoopCountsStartsInThisRunAndLevelCountGrowsAcrossRuns) {
    // Starts a level and returns its loop and count as sent in the newest report.
    auto start = [this](int level) {
        Builder().LevelMetricaStart(level, "Level" + std::to_string(level));
        auto reports = CallsOf(Kind::Report);
        return std::pair{Param(reports.back(), "level_loop"), Param(reports.back(), "level_count")};
    };
    Load();
    Analizer* first = &Builder();
    EXPECT_EQ(start(1), std::pair(1, 1));
    // A second load brings a second copy of each object. The step below lets the copy go, and the
    // first builder must still be the instance in use.
    Load();
    _engine.Step();
    EXPECT_EQ(&Builder(), first);
    EXPECT_EQ(_engine->Scenes().ActiveScene()->FindByName("Analizer"), nullptr);
    // The loop is kept per level: level 1 is at its second start, while level 2 begins at 1. The
    // count covers all levels and goes on to 3.
    EXPECT_EQ(start(1), std::pair(2, 2));
    EXPECT_EQ(start(2), std::pair(1, 3));
    // Two loads, one activation: the second copy must not activate the client again.
    EXPECT_EQ(CallsOf(Kind::Activate).size(), 1u);

    // The loops begin again with the new run, but the count was saved in the preferences, so the
    // next start is number 4.
    Restart();
    Load();
    EXPECT_EQ(start(1), std::pair(1, 4));
    EXPECT_EQ(_engine->Prefs().GetInt(Analizer::LEVELS_STARTED_KEY), 4);
}

TEST_F(AnalyticsTest, WithoutMobileAnalyticsTheLineIsLoggedAndNothingIsSent) {
    Load({.mobile = false});
    // The client can still be asked for its calls below, because it belongs to the engine and not
    // to the component left out of the scene.
    EXPECT_EQ(MobileAnalytics::ActiveInstance(_engine.Get()), nullptr);
    Builder().SendCompleteLevel(3);
    EXPECT_EQ(LastInfo(), R"(level_finish : {"level_number":3})");
    EXPECT_TRUE(CallsOf(Kind::Report).empty());
}

TEST_F(AnalyticsTest, ActivatesWithItsSettingsAndResumesAtTheFirstFrame) {
    Load();
    // No frame has been stepped yet, so the activation must happen during the load itself; the
    // resume has to wait for the first frame.
    EXPECT_EQ(Client().Activation().apiKey, API_KEY);
    EXPECT_EQ(Client().Activation().sessionTimeoutSec, 10u);
    EXPECT_TRUE(CallsOf(Kind::Resume).empty());
    _engine.Step();
    EXPECT_EQ(CallsOf(Kind::Resume).size(), 1u);
    std::ifstream file(Client().FilePath());
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Finding the activation proves that the file was written and read, without which the missing
    // key in the next check would mean nothing.
    EXPECT_NE(text.find("\"call\":\"activate\""), std::string::npos);
    EXPECT_EQ(text.find(API_KEY), std::string::npos);
}

TEST_F(AnalyticsTest, APauseStateThatRepeatsThePreviousOneChangesNothing) {
    Load();
    _engine.Step();
    // Drops the activation and the resume made at start, leaving just the calls caused by the
    // pauses below.
    Client().ClearCalls();
    // The game is running, so the first false changes nothing. The first true pauses and the
    // second is a repeat; the next false resumes and its repeat is ignored; the last true pauses
    // again.
    for (bool paused : {false, true, true, false, false, true}) {
        _engine->SetApplicationPaused(paused);
    }
    std::vector<Kind> kinds;
    for (const auto& call : Client().Calls()) {
        kinds.push_back(call.kind);
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Pause, Kind::Resume, Kind::Pause}));
}

TEST_F(AnalyticsTest, OnlyExceptionsAreForwardedAndAReportThatLogsOneDoesNotRecurse) {
    Load();
    _engine.Step();
    engine::Log& log = _engine->GetLog();
    log.Error("not an exception");
    log.Warning("nor this");
    int observed = 0;
    Client().SetObserver([&](const engine::AnalyticsCall& call) {
        // Logs a new exception while one is being reported. The limit of 5 ends the chain if
        // nothing else does, so a missing guard shows up as a wrong count and not as endless
        // recursion.
        if (call.kind == Kind::Error && ++observed < 5) {
            log.Exception("reporting failed", "analytics client");
        }
    });
    log.Exception("boom", "Update on 'Mill'");
    auto errors = CallsOf(Kind::Error);
    // One entry shows that the plain error and the warning were not forwarded, and neither was the
    // exception logged from inside the report.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], (engine::AnalyticsCall{Kind::Error, "boom", {}, "Update on 'Mill'"}));
}

TEST_F(AnalyticsTest, ExceptionsAreNotForwardedWhenReportingIsOffOrTheObjectIsDisabled) {
    Load({.exceptionsReporting = false});
    _engine.Step();
    _engine->GetLog().Exception("boom", "here");
    EXPECT_TRUE(CallsOf(Kind::Error).empty());

    // A plain reload would keep the component from the first half, with reporting off, so the
    // second half needs a new run.
    Restart();
    Load();
    _engine.Step();
    // Reporting is on here and the component has already started; switching it off afterwards must
    // be enough to stop the forwarding.
    MobileAnalytics::ActiveInstance(_engine.Get())->SetEnabled(false);
    _engine->GetLog().Exception("boom", "here");
    EXPECT_TRUE(CallsOf(Kind::Error).empty());
}

TEST_F(AnalyticsTest, OnlyTheKeptSocialStarterReportsTheActivationOnceARun) {
    auto& sdk = _engine->Module<engine::SocialSdk>();
    // The later loads bring further starters; two frames each give a starter time to begin and
    // report, if it were going to.
    for (int load = 0; load < 3; ++load) {
        Load();
        _engine.Step(2);
    }
    EXPECT_EQ(sdk.InitCalls(), 1);
    EXPECT_EQ(sdk.Activations(), 1);

    // Hiding the game stops game time, and showing it again brings the scale back to 1.
    sdk.ShowGame(false);
    EXPECT_EQ(_engine->GetTime().TimeScale(), 0);
    sdk.ShowGame(true);
    EXPECT_EQ(_engine->GetTime().TimeScale(), 1);
}

TEST_F(AnalyticsTest, ASocialSdkThatFailsToStartIsLoggedAndCountsNoActivation) {
    auto& sdk = _engine->Module<engine::SocialSdk>();
    // Has to be set before the load, since the starter begins its initialisation once the scene is
    // in.
    sdk.SetInitSucceeds(false);
    Load();
    _engine.Step(2);
    EXPECT_EQ(sdk.Activations(), 0);
    auto warnings = _engine.LogOf(engine::LogKind::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].message, SocialSdkStarter::INIT_FAILED);
}

TEST_F(AnalyticsTest, ProductAnalyticsStartsOnceWithItsKeyAndRefusesAMalformedOne) {
    Load();
    Load();
    auto& client = _engine->Module<engine::ProductAnalyticsClient>();
    // Both loads ran without a frame between them, so the second starter must refrain from
    // starting the client on its own, not by being removed in time.
    EXPECT_EQ(client.InitCount(), 1);
    EXPECT_TRUE(client.Logging());
    EXPECT_EQ(client.ApiKey(), ProductAnalyticsStarter::DEFAULT_API_KEY);
    EXPECT_NE(ProductAnalyticsStarter::Instance(_engine.Get()), nullptr);

    Restart();
    Load({.productKey = "NOT-A-KEY"});
    // Fetched again because the earlier reference belongs to the engine that the restart replaced.
    auto& restarted = _engine->Module<engine::ProductAnalyticsClient>();
    EXPECT_EQ(restarted.InitCount(), 0);
    auto errors = _engine.LogOf(engine::LogKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The error must say that the key was refused without repeating the key.
    EXPECT_EQ(errors[0].message.find("NOT-A-KEY"), std::string::npos);
}

TEST(AnalyticsBootTest, TheBootSceneKeepsEveryAnalyticsObjectForTheLevels) {
    // Runs on the game's real asset folder and build list, so a change to the boot scene can fail
    // this test. Scene 0 is the first entry of that list.
    TestEngine engine{{engine::ReadBuildList(TYCOON_ASSET_DIR), 1, TYCOON_ASSET_DIR}};
    RegisterGameTypes(engine->Types());
    engine->Scenes().LoadSceneNow(0);
    engine.Step();
    engine::Engine& e = engine.Get();
    // These assertions end the test on a null, because the loop below uses the three pointers
    // unchecked.
    ASSERT_NE(MobileAnalytics::ActiveInstance(e), nullptr);
    ASSERT_NE(Analizer::Instance(e), nullptr);
    ASSERT_NE(ProductAnalyticsStarter::Instance(e), nullptr);
    for (engine::Component* kept :
         std::initializer_list<engine::Component*>{MobileAnalytics::ActiveInstance(e), Analizer::Instance(e),
                                                   ProductAnalyticsStarter::Instance(e)}) {
        // Objects in the persistent scene stay when a level replaces the active scene.
        EXPECT_EQ(&kept->GetGameObject().GetScene(), &engine->Scenes().PersistentScene());
    }
    EXPECT_EQ(engine->Module<engine::SocialSdk>().Activations(), 1);
    EXPECT_TRUE(engine.LogOf(engine::LogKind::Error).empty());
}

} // namespace
