/*
 * Runs the ad manager against a scripted ad service and checks what reaches the bonuses, the
 * analytics reports and the load counter. The fixture writes three small scenes to a temporary
 * folder, loads the boot scene and then the first level, and steps the engine until an ad is
 * ready. A test then scripts the outcome of the next show or load, asks for an ad or presses a
 * level's button, and steps frames so that the outcome arrives. A script has to be set before the
 * call that uses it.
 */
#include "game/interface/ads/AdsManager.h"
#include "AdsObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "engine/services/MobileAnalyticsClient.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using AdsManagement::AdsManager;
using engine::AdFormat;
using engine::AdShowScript;

// A bonus that only writes down what the manager does with it.
class RecordingBonus : public BaseBonus {
  public:
    // Static, so all bonuses of both levels share one list in call order. It also outlives a test,
    // which is why the fixture's constructor empties it.
    inline static std::vector<std::string> s_events;

    void Activate() override { s_events.push_back(GetGameObject().Name() + " activate"); }
    void Deactivate() override { s_events.push_back(GetGameObject().Name() + " deactivate"); }

    // Naming the base lets the scene set the placement field and lets lookups by BaseBonus find
    // this type.
    static void Describe(engine::TypeBuilder<RecordingBonus>& t) { t.Base<BaseBonus>(); }
};

// A scene field that points at another object or component holds that one's id in this form.
nlohmann::json Ref(int id) {
    return {{"ref", id}};
}

nlohmann::json BootScene() {
    // The ids continue after the ad objects: with a first id of 1 these take 1 to 5, so analytics
    // starts at 6.
    nlohmann::json analytics = {
        {"name", "Analytics"}, {"id", 6}, {"components", {{{"type", "MobileAnalytics"}, {"id", 7}}}}};
    return {{"name", "Boot"}, {"objects", {AdsManagerObject(1), analytics}}};
}

// A level with a listed bonus, an unlisted one, an interstitial button and the manager's copy.
nlohmann::json LevelScene(const std::string& name, int firstId) {
    // One level uses eight ids in a row, so the first ids of two levels must lie at least eight
    // apart. With 100, the bonus component is 101, the button component 105 and the manager copy
    // 107.
    nlohmann::json listed = {
        {"name", name + " bonus"},
        {"id", firstId},
        {"components",
         {{{"type", "RecordingBonus"}, {"id", firstId + 1}, {"fields", {{"_adsPlacement", 3}}}}}}};
    nlohmann::json unlisted = {{"name", name + " unlisted"},
                               {"id", firstId + 2},
                               {"components", {{{"type", "RecordingBonus"}, {"id", firstId + 3}}}}};
    nlohmann::json button = {{"name", name + " button"},
                             {"id", firstId + 4},
                             {"components", {{{"type", "Button"}, {"id", firstId + 5}}}}};
    // The copy refers to the level's bonus and button but to no controllers. It is there to pass
    // these lists to the manager kept from the boot scene.
    nlohmann::json copy = {
        {"name", name + " ads"},
        {"id", firstId + 6},
        {"components",
         {{{"type", "AdsManagement.AdsManager"},
           {"id", firstId + 7},
           {"fields",
            {{"_rewardedBonuses", {Ref(firstId + 1)}}, {"_intersitionButtons", {Ref(firstId + 5)}}}}}}}};
    return {{"name", name}, {"objects", {listed, unlisted, button, copy}}};
}

class AdsManagerTest : public ::testing::Test {
  protected:
    AdsManagerTest() {
        RecordingBonus::s_events.clear();
        // The types must be known before the first scene loads, because the scenes name their
        // components by these strings.
        RegisterGameTypes(_engine->Types());
        _engine->Types().Register<RecordingBonus>("RecordingBonus");
        Write("Boot.json", BootScene());
        Write("Level1.json", LevelScene("one", 100));
        Write("Level2.json", LevelScene("two", 200));
        // The boot scene comes first so that its manager is the one kept; the manager in the level
        // then counts as the copy.
        _engine->Scenes().LoadSceneFile("Boot.json");
        _engine.Step();
        LoadLevel("Level1.json");
        // 1.1 s is 66 frames, enough for the first rewarded ad to finish loading, so tests can
        // show one straight away.
        StepSeconds(1.1f);
    }

    void Write(const std::string& file, const nlohmann::json& scene) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a scene load reads it.
        std::ofstream(_assets.Path() / file) << scene.dump();
    }
    void LoadLevel(const std::string& file) {
        _engine->Scenes().LoadSceneFile(file);
        // The frame gives the level's manager copy its chance to hand over its lists before the
        // test goes on.
        _engine.Step();
    }
    // Counts 60 frames to the second. Adding 0.5 before the cast rounds to the nearest frame, so a
    // product just below a whole number does not lose one.
    void StepSeconds(float seconds) { _engine.Step(static_cast<int>(seconds * 60 + 0.5f)); }
    AdsManager& Manager() { return *AdsManager::AdsManagerInstance(_engine.Get()); }
    engine::AdMediation& Service() { return _engine->Module<engine::AdMediation>(); }
    // The object must be in the active scene and carry the component, since neither result is
    // checked for null. The kept manager is in the persistent scene and is reached through
    // Manager() instead.
    template <class T> T& InLevel(const std::string& name) {
        return *_engine->Scenes().ActiveScene()->FindByName(name)->GetComponent<T>();
    }
    BaseBonus& Bonus(const std::string& level = "one") { return InLevel<BaseBonus>(level + " bonus"); }
    // The results of the ad reports of one ad type (of every type without one), as "event result".
    std::vector<std::string> Reports(const char* adType = "rewarded") {
        std::vector<std::string> found;
        for (const engine::AnalyticsCall& call : _engine->Module<engine::MobileAnalyticsClient>().Calls()) {
            // Parameters are read by position: 0 is the ad type and 2 the result. The name is
            // tested first, so reports with other parameters are not indexed. A null type skips
            // the type comparison.
            if (call.kind == engine::AnalyticsCall::Kind::Report && call.name.rfind("video_ads", 0) == 0 &&
                (!adType || std::get<std::string>(call.params.at(0).second) == adType)) {
                found.push_back(call.name + " " + std::get<std::string>(call.params.at(2).second));
            }
        }
        return found;
    }
    // Shows a rewarded ad for the bonus and lets it run to its close and a frame beyond.
    void Watch(BaseBonus& bonus, const AdShowScript& script = {}) {
        Service().ScriptShows(AdFormat::Rewarded, {script});
        // A failed assertion here leaves this helper but not the calling test. An ad must be
        // ready, and showing it uses it up, so a second call needs time for the next load.
        ASSERT_TRUE(Manager().ShowRewarded(&bonus));
        _engine.Step(3);
    }

    TempFolder _assets;
    TestEngine _engine{{{}, 7, _assets.Path()}};
};

TEST_F(AdsManagerTest, TheFirstManagerIsKeptAndTheLevelCopyRemovesItself) {
    EXPECT_EQ(&Manager().GetGameObject().GetScene(), &_engine->Scenes().PersistentScene());
    EXPECT_EQ(_engine->Scenes().ActiveScene()->FindByName("one ads"), nullptr);
    // The list came from the level's copy, as the boot scene's manager lists no bonuses. The
    // unlisted bonus of the same level must not appear.
    EXPECT_EQ(Manager().RewardedBonuses(), (std::vector<BaseBonus*>{&Bonus()}));
    EXPECT_TRUE(Manager().CheckRewardedAd()) << "the service starts and loads an ad";
}

// The script says how the service plays the ad; the other two hold the expected call on the bonus
// and the expected result in the closing report.
struct WatchCase {
    const char* name;
    AdShowScript script;
    const char* bonusEvent;
    const char* watched;
};

class AdsWatchTest : public AdsManagerTest, public ::testing::WithParamInterface<WatchCase> {};

// Each ad is settled once, at its close, whatever order the service reports the reward and the close in.
TEST_P(AdsWatchTest, SettlesTheBonusOnceAndReportsOneResult) {
    const WatchCase& c = GetParam();
    Watch(Bonus(), c.script);
    EXPECT_EQ(RecordingBonus::s_events, (std::vector<std::string>{std::string("one bonus ") + c.bonusEvent}));
    // The whole list is compared, so a second closing report or a missing start fails as well.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"video_ads_available success", "video_ads_started start",
                                                   std::string("video_ads_watched ") + c.watched}));
    // The mark for an earned reward must be gone after settling, or it would count for the next
    // ad.
    EXPECT_FALSE(Manager().RewardTaken());
}

// The payout and the reported result are decided separately: an ad that was clicked and closed
// early withdraws the bonus yet reports a click, not a cancellation. The case names become part of
// the test names, so they may hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdsWatchTest,
    ::testing::Values(
        WatchCase{"watched", {}, "activate", "watched"},
        WatchCase{"closedEarly", {.closedEarly = true}, "deactivate", "canceled"},
        WatchCase{"clicked", {.clicked = true}, "activate", "clicked"},
        WatchCase{"clickedAndClosed", {.clicked = true, .closedEarly = true}, "deactivate", "clicked"},
        WatchCase{"hiddenBeforeReward", {.hiddenBeforeReward = true}, "activate", "watched"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, ReportsTheBonusPlacementOffline) {
    Watch(Bonus());
    const auto& calls = _engine->Module<engine::MobileAnalyticsClient>().Calls();
    const auto watched = std::find_if(calls.begin(), calls.end(), [](const engine::AnalyticsCall& c) {
        return c.name == "video_ads_watched";
    });
    ASSERT_NE(watched, calls.end());
    // The comparison covers order too, which the position lookups in Reports() rely on. The
    // placement text belongs to the value 3 set in the level scene, and the connection is sent as
    // text, not as a boolean.
    EXPECT_EQ(watched->params, (engine::ParamMap{{"ad_type", std::string("rewarded")},
                                                 {"placement", std::string("money_invoke")},
                                                 {"result", std::string("watched")},
                                                 {"connection", std::string("false")}}));
}

TEST_F(AdsManagerTest, ADisplayFailureReportsAndReloads) {
    // The fixture has already caused loads, so the test compares with this count and not with
    // zero.
    const int loads = Service().LoadCalls(AdFormat::Rewarded);
    Service().ScriptShows(AdFormat::Rewarded, {{.displayFails = true}});
    // The call still returns true, because the failure is reported by the service only in a later
    // frame.
    EXPECT_TRUE(Manager().ShowRewarded(&Bonus()));
    _engine.Step(2);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"video_ads_available not_available"}));
    EXPECT_EQ(Service().LoadCalls(AdFormat::Rewarded), loads + 1);
    EXPECT_TRUE(RecordingBonus::s_events.empty());
}

// The caller learns that nothing showed and keeps its offer; no notification follows.
TEST_F(AdsManagerTest, ShowingWithNoAdReadyReportsFalse) {
    // Uses up the ad the fixture loaded, so that none is ready for the next request.
    Watch(Bonus());
    RecordingBonus::s_events.clear();
    EXPECT_FALSE(Manager().ShowRewarded(&Bonus())) << "the next ad is still loading";
    StepSeconds(0.5f);
    EXPECT_TRUE(RecordingBonus::s_events.empty());
}

TEST_F(AdsManagerTest, AnUnlistedBonusThatAskedIsPaidWithAnError) {
    Watch(InLevel<BaseBonus>("one unlisted"));
    EXPECT_EQ(RecordingBonus::s_events, (std::vector<std::string>{"one unlisted activate"}));
    // The payment goes through despite the error, which is logged exactly once.
    ASSERT_EQ(_engine.LogOf(engine::LogKind::Error).size(), 1u);
}

// Without ads the reward is paid at once; the next ad closed early still withdraws its bonus.
TEST_F(AdsManagerTest, WithoutAdsShownTheRewardIsPaidAtOnceAndDoesNotLinger) {
    Manager().ShowAdsVisualSet(false);
    EXPECT_TRUE(Manager().ShowRewarded(&Bonus()));
    // Checked without stepping a frame, so the payment must happen inside the call itself.
    EXPECT_EQ(RecordingBonus::s_events, (std::vector<std::string>{"one bonus activate"}));
    Manager().ShowAdsVisualSet(true);
    // Had the earlier payment left its mark, this early close would activate the bonus instead of
    // withdrawing it.
    Watch(Bonus(), {.closedEarly = true});
    EXPECT_EQ(RecordingBonus::s_events,
              (std::vector<std::string>{"one bonus activate", "one bonus deactivate"}));
}

TEST_F(AdsManagerTest, AReplacedSceneIsForgottenAndALateCloseTouchesNothing) {
    Service().ScriptShows(AdFormat::Rewarded, {{}});
    ASSERT_TRUE(Manager().ShowRewarded(&Bonus()));
    // The level goes while its ad is still showing. Before any frame passes, the manager must
    // already have dropped its pointers to the old bonuses.
    _engine->Scenes().LoadSceneFile("Level2.json");
    EXPECT_EQ(Manager().RewardedPlacement(), nullptr);
    EXPECT_TRUE(Manager().RewardedBonuses().empty());
    // These frames let the old ad close and the new level's copy hand over its list.
    _engine.Step(3);
    EXPECT_TRUE(RecordingBonus::s_events.empty());
    EXPECT_EQ(Manager().RewardedBonuses(), (std::vector<BaseBonus*>{&Bonus("two")})) << "handed over";
    EXPECT_EQ(_engine->Scenes().ActiveScene()->FindByName("two ads"), nullptr);
}

TEST(AdsRetryTest, LoadRetriesDoubleUpToSixtyFourSeconds) {
    // The delay doubles with the attempt, starting from 1 s at attempt 0. Attempt 6 gives 64 s,
    // and attempts 7 and 8 stay there.
    const std::vector<float> expected = {1, 2, 4, 8, 16, 32, 64, 64, 64};
    for (int attempt = 0; attempt < 9; ++attempt) {
        EXPECT_FLOAT_EQ(AdsManagement::RetryDelay(attempt), expected[attempt]) << attempt;
    }
}

// Load failures wait 2, 4, then 8 s of game time before the next try; a success starts again at 2 s.
TEST_F(AdsManagerTest, FailedLoadsRetryWithTheGrowingDelayAndASuccessResetsIt) {
    // The fixture's own load is already done, so the first entry applies to the load that follows
    // the ad watched below.
    Service().ScriptLoads(AdFormat::Rewarded, {false, false, false, true, false});
    Watch(Bonus());
    const int loads = Service().LoadCalls(AdFormat::Rewarded);
    float now = 0;
    // Takes a time counted from the end of Watch() and steps just the difference, so calls must
    // come in rising order. It returns the loads begun since then.
    const auto loadsAt = [&](float t) {
        StepSeconds(t - now);
        now = t;
        return Service().LoadCalls(AdFormat::Rewarded) - loads;
    };
    // A load takes about 1 s to settle. The first fails near 1 s and waits 2, so the next begins
    // near 3; that fails near 4 and waits 4, giving 8; that fails near 9 and waits 8, giving 17.
    // The last one succeeds near 18.
    EXPECT_EQ(loadsAt(2.5f), 0);
    EXPECT_EQ(loadsAt(3.5f), 1);
    EXPECT_EQ(loadsAt(7.5f), 1);
    EXPECT_EQ(loadsAt(8.5f), 2);
    EXPECT_EQ(loadsAt(16.5f), 2);
    EXPECT_EQ(loadsAt(17.5f), 3);
    EXPECT_EQ(loadsAt(18.6f), 3);
    ASSERT_TRUE(Manager().CheckRewardedAd());
    // Uses up the ad just loaded; the load that follows takes the fifth entry and fails.
    Watch(Bonus());
    const int afterReset = Service().LoadCalls(AdFormat::Rewarded);
    StepSeconds(2.5f);
    EXPECT_EQ(Service().LoadCalls(AdFormat::Rewarded), afterReset);
    StepSeconds(1);
    EXPECT_EQ(Service().LoadCalls(AdFormat::Rewarded), afterReset + 1) << "back to 2 s";
}

class AdsInterstitialTest : public AdsManagerTest {
  protected:
    // The base constructor has already loaded the ads at normal speed; from here on the game is
    // paused for the whole test.
    AdsInterstitialTest() { _engine->GetTime().SetTimeScale(0); }
    int Shown() {
        int shown = 0;
        // Counts starts of all ad types, so a rewarded ad shown earlier in the test is included.
        for (const std::string& report : Reports(nullptr)) {
            shown += report == "video_ads_started start";
        }
        return shown;
    }
    void Press(const std::string& level = "one") {
        InLevel<engine::Button>(level + " button").Click();
        _engine.Step(3);
    }
};

TEST_F(AdsInterstitialTest, TheServiceStartsInterstitialsButNoBanner) {
    EXPECT_TRUE(Manager().CheckInterstitialAd());
    EXPECT_EQ(Service().LoadCalls(AdFormat::Banner), 0);
    EXPECT_TRUE(Service().BannerUnit().empty());
}

// The cool-down counts real time, so it runs out while the game is paused.
TEST_F(AdsInterstitialTest, APressWithinTheCooldownShowsNothing) {
    Press();
    EXPECT_EQ(Shown(), 1);
    StepSeconds(10);
    Press();
    EXPECT_EQ(Shown(), 1);
    // The refused press must not restart the cool-down: a little over 30 s have passed since the
    // ad, but only about 20 since that press.
    StepSeconds(20);
    Press();
    EXPECT_EQ(Shown(), 2);
}

TEST_F(AdsInterstitialTest, AfterARewardTheCooldownIsThirtySeconds) {
    // A first press in a fresh fixture shows an ad at once, so it is the rewarded ad that blocks
    // the next one.
    Watch(Bonus());
    Press();
    EXPECT_EQ(Shown(), 1) << "only the rewarded ad";
    StepSeconds(30);
    Press();
    EXPECT_EQ(Shown(), 2);
}

TEST_F(AdsInterstitialTest, TheNextLevelsButtonsObeyTheKeptCooldown) {
    Press();
    // The new level's button reaches the kept manager through the copy's list, and the manager
    // still holds the time of the last ad.
    LoadLevel("Level2.json");
    Press("two");
    EXPECT_EQ(Shown(), 1);
    StepSeconds(30);
    Press("two");
    EXPECT_EQ(Shown(), 2);
}

} // namespace
