/*
 * Tests the rate-us prompt in a real scene that is built as JSON, written to a temporary folder
 * and loaded by a test engine. A test prepares the stored preferences and the two clocks first and
 * then calls Open, which loads the level, gives the prompt its player and activates it, so the
 * first schedule check sees that prepared state. Afterwards the test raises the tutorial step's
 * event, calls the prompt's handlers directly or advances frames. Outcomes are read from the
 * popup, the preferences, the recorded analytics calls and the opened addresses. The clocks stand
 * still unless a test moves them; frames drive the prompt's timers.
 */
#include "game/interface/RateUs.h"
#include "engine/core/Scene.h"
#include "engine/core/UtcTime.h"
#include "engine/services/MobileAnalyticsClient.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/goods/movement/Player.h"
#include "game/progression/quests/BaseTutorialPart.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using Clock = std::chrono::system_clock;

const Clock::time_point START = engine::ParseUtc("2026-03-01T12:00:00Z").value();
const engine::Color ON{1, 0.8f, 0.1f, 1};
const engine::Color OFF{0.5f, 0.5f, 0.5f, 1};

// The double braces matter: nlohmann reads a list of pairs that start with a string as an object,
// so Ref(21) gives {"ref": 21} and not an array.
nlohmann::json Ref(int id) {
    return {{"ref", id}};
}

// An object without components still needs an array, so callers pass json::array(); a default json
// would be null.
nlohmann::json Leaf(const std::string& name, int id, nlohmann::json components, bool active = true) {
    return {{"name", name}, {"id", id}, {"active", active}, {"components", std::move(components)}};
}

// The prompt under an inactive holder, so that the test hands it the player before its creation
// step; its popup holds the face, five stars and the two answer buttons.
nlohmann::json LevelScene() {
    nlohmann::json stars = nlohmann::json::array();
    nlohmann::json starRefs = nlohmann::json::array();
    // Each star takes two ids, an even one for the object and the next odd one for its Image: star
    // 1 has 60 and 61, star 5 has 68 and 69. The other ids in this scene stay below 60, so they
    // cannot clash.
    for (int i = 0; i < 5; ++i) {
        stars.push_back(
            Leaf("Star " + std::to_string(i + 1), 60 + 2 * i, {{{"type", "Image"}, {"id", 61 + 2 * i}}}));
        // The prompt refers to the Image components and not to the star objects, since it is their
        // colour that changes.
        starRefs.push_back(Ref(61 + 2 * i));
    }
    nlohmann::json popupChildren = stars;
    popupChildren.push_back(Leaf("Smile", 50, {{{"type", "Image"}, {"id", 51}}}));
    // The scene file starts the two buttons in opposite states, Rate Less hidden and Rate 5
    // visible.
    popupChildren.push_back(Leaf("Rate Less", 52, nlohmann::json::array(), false));
    popupChildren.push_back(Leaf("Rate 5", 53, nlohmann::json::array()));
    popupChildren.push_back(Leaf("Sparkles", 54, {{{"type", "ParticleSystem"}, {"id", 55}}}));
    // Inactive at first, so a popup that a test sees was opened by the prompt.
    nlohmann::json popup = Leaf("Popup", 40, nlohmann::json::array(), false);
    popup["children"] = popupChildren;
    // The prompt's own object is active and just its holder is off, so switching the holder on is
    // enough to start it. The references use the ids given in this function: 21 is the step's
    // component, 40 the popup object.
    nlohmann::json rate = Leaf("Rate Us", 30,
                               {{{"type", "RateUs"},
                                 {"id", 31},
                                 {"fields",
                                  {{"_part", Ref(21)},
                                   {"_rateUsObj", Ref(40)},
                                   {"_smileImages", {"s1", "s2", "s3", "s4", "s5"}},
                                   {"_currentSmileImage", Ref(51)},
                                   {"_stars", starRefs},
                                   {"_starDisableColor", {OFF.r, OFF.g, OFF.b, OFF.a}},
                                   {"_starEnableColor", {ON.r, ON.g, ON.b, ON.a}},
                                   {"_rateLessButton", Ref(52)},
                                   {"_rate5Button", Ref(53)},
                                   {"_particles", {Ref(55)}}}}}});
    rate["children"] = {popup};
    nlohmann::json holder = Leaf("Holder", 29, nlohmann::json::array(), false);
    holder["children"] = {rate};
    return {{"name", "Level"},
            {"objects",
             {Leaf("Analytics", 1, {{{"type", "MobileAnalytics"}, {"id", 2}}}),
              Leaf("Player", 10,
                   {{{"type", "PlayerGatherer"}, {"id", 11}},
                    {{"type", "Player"}, {"id", 12}, {"fields", {{"_gatherer", Ref(11)}}}}}),
              Leaf("Step", 20, {{{"type", "WaitTutorialPart"}, {"id", 21}}}, false), holder}}};
}

class RateUsTest : public ::testing::Test {
  protected:
    // Types must be registered before a scene file that names them is loaded. The clock callbacks
    // read the members at each call, so a test can change _now or _runSeconds at any later point.
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before Open reads it.
    RateUsTest() {
        RegisterGameTypes(_engine->Types());
        _engine->GetTime().SetWallClock([this] { return _now; });
        _engine->GetTime().SetRealClock([this] { return _runSeconds; });
        std::ofstream(_assets.Path() / "Level.json") << LevelScene().dump();
    }
    // Loads the level and creates the prompt, as a new run of the game does.
    void Open() {
        _scene = _engine->Scenes().LoadSceneFile("Level.json");
        // The lookup has to reach objects below the inactive holder, because the holder is
        // switched on only after this call.
        Rate().Constructor(*Find("Player").GetComponent<Player>());
        Find("Holder").SetActive(true);
        // One frame lets the creation step run, with the schedule check whose result tests read
        // straight after Open.
        _engine.Step();
    }
    // Needs Open to have run, since _scene is null until then, and a name that LevelScene defines.
    engine::GameObject& Find(const std::string& name) { return *_scene->FindByName(name); }
    RateUs& Rate() { return *Find("Rate Us").GetComponent<RateUs>(); }
    bool PopupShown() { return Find("Popup").ActiveInHierarchy(); }
    engine::Preferences& Prefs() { return _engine->Prefs(); }
    // Raises the event directly, so no tutorial has to be played and the step's object can stay
    // inactive.
    void CompleteStep() {
        BaseTutorialPart* step = Find("Step").GetComponent<BaseTutorialPart>();
        step->CompletedEvent.Raise(step);
    }
    // Counts 60 frames to a second and rounds to the nearest one, so 1.1 gives 66. Without the 0.5
    // a float product just under a whole number would lose a frame.
    void StepSeconds(float gameSeconds) { _engine.Step(static_cast<int>(gameSeconds * 60 + 0.5f)); }
    // The results reported as "rate_us", in order.
    std::vector<int> Rated() {
        std::vector<int> results;
        // The count is the second parameter of the report. If it is absent or not an int, at or
        // std::get throws and the test fails.
        for (const engine::AnalyticsCall& call : _engine->Module<engine::MobileAnalyticsClient>().Calls()) {
            if (call.kind == engine::AnalyticsCall::Kind::Report && call.name == "rate_us") {
                results.push_back(std::get<int>(call.params.at(1).second));
            }
        }
        return results;
    }
    // A player who closed the first prompt at `at`.
    void Postponed(Clock::time_point at) {
        // Goes before Open, whose first check reads the stored time. RateUsDisable leaves the same
        // two preferences behind.
        Prefs().SetInt(RateUs::FIRST_START_KEY, 1);
        Prefs().SetString(RateUs::DELAY_TIME_KEY, engine::FormatUtc(at));
    }

    // Declared before _engine, which is built from its path. Destruction runs in reverse, so the
    // folder also outlives the engine.
    TempFolder _assets;
    TestEngine _engine{{{}, 1, _assets.Path()}};
    engine::Scene* _scene = nullptr;
    Clock::time_point _now = START;
    double _runSeconds = 0;
};

TEST_F(RateUsTest, TheStepOpensTheFirstPromptAndClosingItPostponesByADay) {
    Open();
    EXPECT_FALSE(PopupShown()) << "nothing before the step";
    CompleteStep();
    EXPECT_TRUE(PopupShown());
    // Closing without an answer counts as a postponement: it stores the current time, marks the
    // first prompt as seen and reports 0.
    Rate().RateUsDisable();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Prefs().GetInt(RateUs::FIRST_START_KEY), 1);
    EXPECT_EQ(Prefs().GetString(RateUs::DELAY_TIME_KEY), "2026-03-01T12:00:00Z");
    EXPECT_EQ(Rated(), (std::vector<int>{0}));
}

struct ScheduleCase {
    const char* name;
    // Text to put in the stored time; with nullopt the test stores START.
    std::optional<std::string> stored;
    // Distance of the wall clock from START, negative for a clock that was set back.
    Clock::duration later;
    double runSeconds;
    bool opens;
};

class RateUsScheduleTest : public RateUsTest, public ::testing::WithParamInterface<ScheduleCase> {};

// A passed check opens the prompt and stores its time; an unreadable time is replaced by now.
TEST_P(RateUsScheduleTest, APostponedPromptOpensOnlyADayLaterAndAfterFiveMinutesOfPlay) {
    const ScheduleCase& c = GetParam();
    Prefs().SetInt(RateUs::FIRST_START_KEY, 1);
    Prefs().SetString(RateUs::DELAY_TIME_KEY, c.stored.value_or(engine::FormatUtc(START)));
    _now = START + c.later;
    _runSeconds = c.runSeconds;
    Open();
    EXPECT_EQ(PopupShown(), c.opens);
    // A refused prompt switches off its own object, not just the popup.
    EXPECT_EQ(Find("Rate Us").ActiveSelf(), c.opens);
    // A readable time that is still too recent must stay as it was, so a failed check does not
    // lengthen the wait.
    const bool rewritten = c.opens || c.stored;
    EXPECT_EQ(Prefs().GetString(RateUs::DELAY_TIME_KEY),
              rewritten ? engine::FormatUtc(_now) : engine::FormatUtc(START));
}

// The first four cases surround the two limits: 24 hours with 300 seconds passes, one second less
// of either does not, and a clock behind the stored time counts as too early. The last three have
// 48 hours and 300 seconds, which would be enough, so the text alone stops them.
INSTANTIATE_TEST_SUITE_P(
    Clock, RateUsScheduleTest,
    ::testing::Values(ScheduleCase{"aDayLater", std::nullopt, hours(24), 300, true},
                      ScheduleCase{"aSecondShortOfADay", std::nullopt, hours(24) - seconds(1), 300, false},
                      ScheduleCase{"tooEarlyInTheRun", std::nullopt, hours(48), 299, false},
                      ScheduleCase{"clockSetBack", std::nullopt, -hours(30), 300, false},
                      ScheduleCase{"regionalFormat", std::string("01/03/2026 12:00:00"), hours(48), 300,
                                   false},
                      ScheduleCase{"empty", std::string(""), hours(48), 300, false},
                      ScheduleCase{"noSuchDay", std::string("2026-02-30T12:00:00Z"), hours(48), 300, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Until the check passes the prompt tries again every 151 s of play.
TEST_F(RateUsTest, AFailedCheckTriesAgainEveryHundredAndFiftyOneSeconds) {
    Postponed(START);
    // 25 hours satisfy the daily limit, but _runSeconds is still 0, so the first check fails on
    // the run time alone.
    _now = START + hours(25);
    Open();
    EXPECT_FALSE(Find("Rate Us").ActiveSelf()) << "the run is too young";
    _runSeconds = 300;
    // Enough run time does not open the prompt by itself; the next check has to notice it. 150
    // seconds fall short of that check and 1.1 more pass it, all while the prompt's own object is
    // inactive.
    StepSeconds(150);
    EXPECT_FALSE(PopupShown());
    StepSeconds(1.1f);
    EXPECT_TRUE(PopupShown());
}

TEST_F(RateUsTest, AClockSetBackWaitsUntilItPassesTheStoredTimeByADay) {
    Postponed(START);
    _runSeconds = 300;
    _now = START - hours(5);
    Open();
    // The extra tenth carries the test just past the first retry. Each later 151 seconds then
    // contain one retry, which sees the clock value set right before it.
    StepSeconds(151.1f);
    EXPECT_FALSE(PopupShown());
    _now = START + hours(23);
    StepSeconds(151);
    EXPECT_FALSE(PopupShown());
    _now = START + hours(24);
    StepSeconds(151);
    EXPECT_TRUE(PopupShown());
}

TEST_F(RateUsTest, FiveStarsOpenTheStoreOnceAndThePromptNeverReturns) {
    Open();
    CompleteStep();
    Rate().ShowRateValue(5);
    Rate().Rate5();
    Rate().Rate5();
    EXPECT_EQ(_engine->Module<engine::UrlOpener>().Opened(), (std::vector<std::string>{RateUs::STORE_URL}));
    EXPECT_EQ(Rated(), (std::vector<int>{5}));
    EXPECT_TRUE(PopupShown()) << "it closes a second later";
    // With the game's time scale at zero the popup must still close, so its one-second delay
    // cannot depend on scaled time.
    _engine->GetTime().SetTimeScale(0);
    StepSeconds(1.1f);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Prefs().GetInt(RateUs::IS_RATED_KEY), 1);
    // Both schedule limits are amply met, so the refusal comes from the stored rating.
    _now = START + hours(100);
    _runSeconds = 1000;
    EXPECT_FALSE(Rate().CanShowRateUS());
}

// The report tells a low rating apart from a postponement.
TEST_F(RateUsTest, FewerStarsReportTheCountChosen) {
    Open();
    CompleteStep();
    Rate().ShowRateValue(3);
    Rate().RateLess();
    // Neither the repeated answer nor the closing call may add a report: no second 3 and no 0.
    Rate().RateLess();
    Rate().RateUsDisable();
    EXPECT_EQ(Rated(), (std::vector<int>{3}));
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Prefs().GetInt(RateUs::IS_RATED_KEY), 1);
    EXPECT_TRUE(_engine->Module<engine::UrlOpener>().Opened().empty());
}

TEST_F(RateUsTest, StarsLightUpToTheChosenCountAndTheAnswerButtonFollows) {
    Open();
    CompleteStep();
    Rate().ShowRateValue(2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Find("Star " + std::to_string(i + 1)).GetComponent<engine::Image>()->GetColor(),
                  i < 2 ? ON : OFF);
    }
    // Faces are picked by the count minus one, so two stars show the second sprite.
    EXPECT_EQ(Find("Smile").GetComponent<engine::Image>()->Sprite(), "s2");
    EXPECT_TRUE(Find("Rate Less").ActiveSelf());
    EXPECT_FALSE(Find("Rate 5").ActiveSelf());
    Rate().ShowRateValue(5);
    EXPECT_TRUE(Find("Rate 5").ActiveSelf());
    EXPECT_FALSE(Find("Rate Less").ActiveSelf());
    // Hidden by hand to expose a repeat that redoes the work, as that would switch the button on
    // again.
    Find("Rate 5").SetActive(false);
    Rate().ShowRateValue(5);
    EXPECT_FALSE(Find("Rate 5").ActiveSelf()) << "the same star again changes nothing";
}

} // namespace
