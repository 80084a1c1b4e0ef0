/*
 * Drives the AdMediation module frame by frame and checks which events it raises and in what
 * order. The fixture subscribes to the events of each format and turns them into short texts in
 * _heard, which the tests compare with the expected list. Loads, shows, clicks and closes are only
 * requested by the calls; their events arrive in later frames, so a test steps the engine before
 * it expects anything. Scripts decide how loads and shows turn out, unless a player is said to be
 * watching.
 */
#include "engine/services/AdMediation.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AdFormat;
using engine::AdShowScript;

class AdMediationTest : public ::testing::Test {
  protected:
    AdMediationTest() {
        // The position of a name must match the number of its AdFormat, and the loop runs to
        // FORMATS, so a new format needs a name here.
        const char* names[] = {"rewarded", "interstitial", "banner"};
        for (int i = 0; i < engine::AdMediation::FORMATS; ++i) {
            const std::string format = names[i];
            Hear(Ads().Loaded[i], format + " loaded");
            Hear(Ads().LoadFailed[i], format + " load failed");
            Hear(Ads().Displayed[i], format + " displayed");
            Hear(Ads().DisplayFailed[i], format + " display failed");
            Hear(Ads().Clicked[i], format + " clicked");
            Hear(Ads().Hidden[i], format + " hidden");
        }
        Hear(Ads().RewardReceived, "reward");
        Ads().OnSdkInitialized.Subscribe([this] { _heard.push_back("initialized"); });
    }
    void Hear(engine::Event<std::string>& event, std::string what) {
        // The handler takes its own copy of the text, since the caller's string is gone when the
        // event is raised. The event's argument is ignored.
        event.Subscribe([this, what](std::string) { _heard.push_back(what); });
    }
    engine::AdMediation& Ads() { return _engine->Module<engine::AdMediation>(); }
    // Loads a rewarded ad and lets the load complete.
    void LoadRewarded() {
        Ads().Load(AdFormat::Rewarded, "unit");
        // A load takes one second, which is 60 frames at the default step; one more frame makes
        // sure it has passed.
        _engine.Step(61);
        // The load's own event is dropped, so the lists in the tests begin with the show.
        _heard.clear();
    }

    TestEngine _engine;
    std::vector<std::string> _heard;
};

TEST_F(AdMediationTest, InitialisationCompletesAtTheNextFrame) {
    Ads().SetSdkKey("any key");
    Ads().InitializeSdk();
    EXPECT_TRUE(_heard.empty()) << "never inside the call";
    _engine.Step();
    EXPECT_EQ(_heard, (std::vector<std::string>{"initialized"}));
    EXPECT_TRUE(Ads().IsInitialized());
}

TEST_F(AdMediationTest, ALoadCompletesASecondLaterInRealTime) {
    // With game time halted, the load can finish only if it counts real time.
    _engine->GetTime().SetTimeScale(0);
    Ads().Load(AdFormat::Rewarded, "unit");
    _engine.Step(59);
    EXPECT_TRUE(_heard.empty());
    EXPECT_FALSE(Ads().IsReady(AdFormat::Rewarded, "unit"));
    _engine.Step(2);
    EXPECT_EQ(_heard, (std::vector<std::string>{"rewarded loaded"}));
    EXPECT_TRUE(Ads().IsReady(AdFormat::Rewarded, "unit"));
}

TEST_F(AdMediationTest, ScriptedLoadsFailInOrderThenSucceed) {
    // Each load uses up one entry. The third finds the script empty and succeeds, and LoadCalls
    // counts the failed ones as well.
    Ads().ScriptLoads(AdFormat::Interstitial, {false, false});
    for (int i = 0; i < 3; ++i) {
        Ads().Load(AdFormat::Interstitial, "unit");
        _engine.Step(61);
    }
    EXPECT_EQ(_heard, (std::vector<std::string>{"interstitial load failed", "interstitial load failed",
                                                "interstitial loaded"}));
    EXPECT_EQ(Ads().LoadCalls(AdFormat::Interstitial), 3);
}

// The name becomes part of the test's name, so it may hold only letters and digits. The list in
// heard is compared in full, order included.
struct ShowCase {
    const char* name;
    AdShowScript script;
    std::vector<std::string> heard;
};

class AdMediationShowTest : public AdMediationTest, public ::testing::WithParamInterface<ShowCase> {};

// Headless, a shown ad displays at the next frame and ends at the frame after.
TEST_P(AdMediationShowTest, AShownAdPlaysItsScript) {
    LoadRewarded();
    Ads().ScriptShows(AdFormat::Rewarded, {GetParam().script});
    Ads().Show(AdFormat::Rewarded, "unit");
    EXPECT_TRUE(_heard.empty()) << "never inside the call";
    EXPECT_FALSE(Ads().IsReady(AdFormat::Rewarded, "unit")) << "the show takes the ad";
    _engine.Step(2);
    EXPECT_EQ(_heard, GetParam().heard);
    EXPECT_EQ(Ads().Displays(AdFormat::Rewarded), GetParam().script.displayFails ? 0 : 1)
        << "an ad that came on screen counts as shown";
}

// An empty script means an ad watched to its end with a reward. Closing early loses the reward,
// while hiddenBeforeReward keeps it but raises it after the hidden event.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AdMediationShowTest,
    ::testing::Values(ShowCase{"watched", {}, {"rewarded displayed", "reward", "rewarded hidden"}},
                      ShowCase{"clicked",
                               {.clicked = true},
                               {"rewarded displayed", "rewarded clicked", "reward", "rewarded hidden"}},
                      ShowCase{
                          "closedEarly", {.closedEarly = true}, {"rewarded displayed", "rewarded hidden"}},
                      ShowCase{"hiddenBeforeReward",
                               {.hiddenBeforeReward = true},
                               {"rewarded displayed", "rewarded hidden", "reward"}},
                      ShowCase{"displayFails", {.displayFails = true}, {"rewarded display failed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMediationTest, AShowWithNoAdReadyDoesNothing) {
    Ads().Show(AdFormat::Rewarded, "unit");
    _engine.Step(5);
    EXPECT_TRUE(_heard.empty());
    EXPECT_EQ(Ads().Displays(AdFormat::Rewarded), 0);
}

TEST_F(AdMediationTest, TheWatchTimeIsRealTime) {
    LoadRewarded();
    Ads().SetWatchSeconds(5);
    _engine->GetTime().SetTimeScale(0);
    Ads().Show(AdFormat::Rewarded, "unit");
    // The first frame displays the ad. The other 299 make about 4.98 seconds, just short of the
    // five set above, and the two frames that follow pass them.
    _engine.Step(1 + 299);
    EXPECT_EQ(_heard, (std::vector<std::string>{"rewarded displayed"}));
    _engine.Step(2);
    EXPECT_EQ(_heard.back(), "rewarded hidden");
}

struct PlayerCase {
    const char* name;
    bool clicks;
    bool atTheEnd;
    std::vector<std::string> heard;
};

class AdMediationPlayerTest : public AdMediationTest, public ::testing::WithParamInterface<PlayerCase> {};

// Watched by a player, the ad waits on screen for as long as the player takes, and a second click
// is not heard again.
TEST_P(AdMediationPlayerTest, TheAdEndsAsThePlayerCloses) {
    LoadRewarded();
    Ads().SetWatchedByPlayer(true);
    Ads().Show(AdFormat::Rewarded, "unit");
    // Ten seconds go by without the ad ending by itself.
    _engine.Step(600);
    ASSERT_EQ(Ads().OnScreen(), AdFormat::Rewarded);
    if (GetParam().clicks) {
        Ads().ClickShown();
        Ads().ClickShown();
        EXPECT_EQ(_heard, (std::vector<std::string>{"rewarded displayed"})) << "never inside the call";
        // The click is given a frame of its own, so it is heard before the events of the close.
        _engine.Step();
    }
    Ads().CloseShown(GetParam().atTheEnd);
    // The screen is free as soon as CloseShown returns, although the hidden event and any reward
    // are heard only after a step.
    EXPECT_FALSE(Ads().OnScreen());
    _engine.Step(2);
    EXPECT_EQ(_heard, GetParam().heard);
    Ads().CloseShown(true);
    _engine.Step(2);
    EXPECT_EQ(_heard, GetParam().heard) << "nothing is on screen to close";
}

// Closing at the end earns the reward, and closing before it gives just the hidden event.
INSTANTIATE_TEST_SUITE_P(
    Closes, AdMediationPlayerTest,
    ::testing::Values(PlayerCase{"watched", false, true, {"rewarded displayed", "reward", "rewarded hidden"}},
                      PlayerCase{"clicked",
                                 true,
                                 true,
                                 {"rewarded displayed", "rewarded clicked", "reward", "rewarded hidden"}},
                      PlayerCase{"canceled", false, false, {"rewarded displayed", "rewarded hidden"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMediationTest, TheStandInIsNeverOnline) {
    EXPECT_FALSE(Ads().InternetReachable());
}

} // namespace
