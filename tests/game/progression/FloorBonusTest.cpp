#include "FloorBonusFixture.h"
#include "engine/assets/LoadContext.h"
#include "engine/ui/Image.h"
#include "game/GameSceneChecks.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

class FloorBonusTest : public FloorBonusFixture {
  protected:
    engine::Transform* Point(int index) { return &Object("Point " + std::to_string(index)).GetTransform(); }
    int ModelsShown() { return Shown("Model 0") + Shown("Model 1"); }
};

// Taken on the floor: the popup opens with the bonus's name and its model's icon, the ad's reward
// starts the effect and takes the bonus off the floor, and the end of the effect is not held back
// although the player never stepped out of the switched-off zone.
TEST_F(FloorBonusTest, AnOfferTakenUnderThePlayerRunsItsEffectToTheEnd) {
    LoadBonus();
    WaitForFirstAd();
    ASSERT_TRUE(Floor().Prepare());
    EXPECT_EQ(Floor().CurrentPosition(), Point(0));
    EXPECT_TRUE(Shown("Zone"));
    EXPECT_EQ(TheZone().GetTransform().Position(), (engine::Vector3{2, 0, 0}));
    EXPECT_EQ(ModelsShown(), 1);
    EXPECT_EQ(Manager().RewardedPlacement(), &Floor());
    Stand();
    ASSERT_TRUE(Shown("Popup"));
    EXPECT_EQ(Get<engine::Text>("Description").GetText(), "Bonus: <color=#50D300>Speed");
    const std::string icon = Shown("Model 0") ? "icon0" : "icon1";
    EXPECT_EQ(Get<engine::Image>("Icon").Sprite(), icon);
    Watch();
    EXPECT_EQ(Events(), (Names{"prepare", "activate"}));
    EXPECT_TRUE(Floor().EffectRuns());
    EXPECT_EQ(Floor().CurrentPosition(), nullptr);
    EXPECT_FALSE(Shown("Zone"));
    EXPECT_EQ(ModelsShown(), 0);
    EXPECT_FALSE(TheZone().IsEntered());
    EXPECT_EQ(ThePoints().Positions(), (std::vector<engine::Transform*>{Point(1), Point(2), Point(0)}));
    StepSeconds(60.1f);
    EXPECT_EQ(Events(), (Names{"prepare", "activate", "finish"}));
    EXPECT_FALSE(Floor().InProgress());
}

// However often it is offered while no ad is ready, the bonus waits once and is placed once.
TEST_F(FloorBonusTest, OffersWithoutAnAdWaitOnceAndArePlacedOnce) {
    LoadBonus();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Floor().Prepare());
        StepSeconds(0.2f);
    }
    EXPECT_TRUE(Floor().WaitsForAd());
    EXPECT_TRUE(Floor().InProgress());
    EXPECT_FALSE(Shown("Zone"));
    EXPECT_TRUE(Shown("Watch Loading")) << "the popup's watch button shows the loading look";
    StepSeconds(BaseBonusWithGroundActivator::AD_RETRY_SECONDS);
    EXPECT_EQ(Floor().CurrentPosition(), Point(0));
    EXPECT_EQ(ThePoints().Positions().size(), 2u);
    EXPECT_EQ(ModelsShown(), 1);
    EXPECT_FALSE(Shown("Watch Loading"));
    StepSeconds(BaseBonusWithGroundActivator::AD_RETRY_SECONDS * 2);
    EXPECT_EQ(ThePoints().Positions().size(), 2u) << "no second placing";
    Stand();
    Watch();
    EXPECT_EQ(Events(), (Names{"prepare", "prepare", "prepare", "activate"})) << "one ad, one grant";
}

TEST_F(FloorBonusTest, OfferingAPlacedBonusAgainKeepsItsPlace) {
    LoadBonus();
    WaitForFirstAd();
    Floor().Prepare();
    EXPECT_TRUE(Floor().Prepare());
    EXPECT_EQ(Floor().CurrentPosition(), Point(0));
    EXPECT_EQ(ThePoints().Positions().size(), 2u);
    EXPECT_EQ(ModelsShown(), 1);
    Stand();
    Watch();
    EXPECT_EQ(Events(), (Names{"prepare", "prepare", "activate"}));
    EXPECT_FALSE(TheZone().ActivatingEvent.HasHandlers()) << "the zone was listened to once";
}

TEST_F(FloorBonusTest, WithNoFreeSpawnPointTheOfferIsGivenUp) {
    LoadBonus({.points = {}});
    WaitForFirstAd();
    EXPECT_FALSE(Floor().Prepare());
    EXPECT_FALSE(Floor().InProgress());
    EXPECT_FALSE(Shown("Zone"));
    const auto warnings = _engine.LogOf(engine::LogKind::Warning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const engine::LogEntry& e) {
                                return e.message.find("spawn point") != std::string::npos;
                            }),
              1);
    StepSeconds(25);
    EXPECT_EQ(Events(), (Names{"prepare"})) << "no offer runs out";
}

struct ExpiryCase {
    float distance;
    bool staysUp;
};

class FloorExpiryTest : public FloorBonusTest, public ::testing::WithParamInterface<ExpiryCase> {};

// The player stands where the bonus object was put in the scene; what counts is the way to the
// offer on its spawn point.
TEST_P(FloorExpiryTest, AnOfferRunningOutStaysUpOnlyWhileThePlayerIsAtIt) {
    LoadBonus({.points = {{GetParam().distance, 0, 0}}});
    WaitForFirstAd();
    Floor().Prepare();
    StepSeconds(20.1f);
    if (GetParam().staysUp) {
        EXPECT_EQ(Events(), (Names{"prepare"}));
        EXPECT_NE(Floor().CurrentPosition(), nullptr);
        _player->Mover().Agent()->Warp({-10, 0, 0});
        _player->GetTransform().SetPosition({-10, 0, 0});
        StepSeconds(20);
    }
    EXPECT_EQ(Events(), (Names{"prepare", "deactivate"}));
    EXPECT_EQ(Floor().CurrentPosition(), nullptr);
    EXPECT_FALSE(Floor().InProgress());
    EXPECT_EQ(ThePoints().Positions().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Distances, FloorExpiryTest,
                         ::testing::Values(ExpiryCase{2, true}, ExpiryCase{4, false}));

TEST_F(FloorBonusTest, DecliningWithdrawsTheOfferAndGivesThePointBack) {
    LoadBonus();
    WaitForFirstAd();
    Floor().Prepare();
    Stand();
    Decline();
    EXPECT_EQ(Events(), (Names{"prepare", "deactivate"}));
    EXPECT_FALSE(Shown("Popup"));
    EXPECT_FALSE(Shown("Zone"));
    EXPECT_FALSE(Floor().InProgress());
    EXPECT_EQ(ThePoints().Positions(), (std::vector<engine::Transform*>{Point(1), Point(2), Point(0)}));
}

// The ad closed before its reward: the player is still at the offer, so it stays up.
TEST_F(FloorBonusTest, AnAdClosedEarlyKeepsTheOfferUp) {
    LoadBonus();
    WaitForFirstAd();
    Floor().Prepare();
    Stand();
    Watch({.closedEarly = true});
    EXPECT_EQ(Events(), (Names{"prepare"}));
    EXPECT_NE(Floor().CurrentPosition(), nullptr);
    EXPECT_TRUE(Floor().InProgress());
}

// A re-offer made while the effect runs is declined: the effect goes on and still ends.
TEST_F(FloorBonusTest, ADeclinedReofferLeavesTheRunningEffectAlone) {
    LoadBonus();
    WaitForFirstAd();
    Floor().Prepare();
    Stand();
    Watch();
    StepSeconds(10);
    ASSERT_TRUE(Floor().Prepare());
    Stand();
    Decline();
    EXPECT_EQ(Events(), (Names{"prepare", "activate", "prepare", "deactivate"}));
    EXPECT_TRUE(Floor().EffectRuns());
    EXPECT_TRUE(Floor().InProgress());
    StepSeconds(50);
    EXPECT_EQ(Events().back(), "finish");
    EXPECT_FALSE(Floor().InProgress());
}

TEST_F(FloorBonusTest, AWithdrawnWaitNeverPlacesTheBonus) {
    LoadBonus();
    Floor().Prepare();
    Floor().ForceDeactivate();
    StepSeconds(BaseBonusWithGroundActivator::AD_RETRY_SECONDS + 1);
    EXPECT_EQ(Floor().CurrentPosition(), nullptr);
    EXPECT_FALSE(Floor().WaitsForAd());
    EXPECT_FALSE(Floor().InProgress());
}

// The button bonus: ready, it hooks its button once however often it is offered; its grant pays and
// ends at once.
class ButtonBonusTest : public FloorBonusFixture {
  protected:
    void LoadButton() {
        LoadBonus({.objects = {AdButtonObject("HUD Watch", 870),
                               {{"name", "Button Bonus"},
                                {"id", 860},
                                {"components",
                                 {{{"type", "TestButtonBonus"},
                                   {"id", 861},
                                   {"fields", {{"_adsActivator", {{"ref", 872}}}}}},
                                  {{"type", "BonusJournal"}, {"id", 862}}}}}}});
    }
    BaseBonusWithButtonActivator& Bonus() { return Get<BaseBonusWithButtonActivator>("Button Bonus"); }
    engine::Button& Button() { return Get<engine::Button>("HUD Watch"); }
    void Press() {
        Button().Click();
        Step(3);
    }
};

TEST_F(ButtonBonusTest, AnOfferMadeTwicePaysOnceForOnePress) {
    LoadButton();
    WaitForFirstAd();
    EXPECT_TRUE(Bonus().Prepare());
    EXPECT_TRUE(Bonus().Prepare());
    Press();
    EXPECT_EQ(Events("Button Bonus"), (Names{"prepare", "prepare", "activate", "finish"})) << "nothing lasts";
    EXPECT_FALSE(Bonus().InProgress());
    EXPECT_FALSE(Button().ClickedEvent.HasHandlers());
}

TEST_F(ButtonBonusTest, WithNoAdReadyTheButtonShowsTheLoadingLookAndCannotBeTaken) {
    LoadButton();
    EXPECT_FALSE(Bonus().Prepare());
    EXPECT_TRUE(Shown("HUD Watch Loading"));
    EXPECT_FALSE(Button().Interactable());
    EXPECT_FALSE(Button().ClickedEvent.HasHandlers());
}

TEST_F(ButtonBonusTest, SwitchingTheBonusOffWithdrawsItsOffer) {
    LoadButton();
    WaitForFirstAd();
    Bonus().Prepare();
    Object("Button Bonus").SetActive(false);
    EXPECT_EQ(Events("Button Bonus"), (Names{"prepare", "deactivate"}));
    EXPECT_FALSE(Bonus().InProgress());
    EXPECT_FALSE(Button().ClickedEvent.HasHandlers());
}

// A bonus that could never be put on the floor is refused at load, naming the bonus and the field.
TEST_F(FloorBonusTest, AFloorBonusWithoutAZoneOrSpawnPointsFailsToLoad) {
    InstallGameSceneCheck(_engine.Get());
    for (const char* field : {"_activationZone", "_positions"}) {
        SCOPED_TRACE(field);
        try {
            LoadBonus({.fields = {{field, nullptr}}});
            ADD_FAILURE() << "the scene loaded";
        } catch (const engine::SceneFileError& e) {
            EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("Bonus"));
            EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(std::string("'") + field + "'"));
        }
    }
}

// The HUD countdown shows while the effect runs, not while it is only offered; a re-offer turned
// down meanwhile leaves it up until the effect ends.
TEST_F(FloorBonusTest, TheEffectCountdownShowsOnlyWhileTheEffectRuns) {
    LoadBonus({.fields = {{"_timerTexts", {Ref(891)}}},
               .components = {{{"type", "BonusEffectView"}, {"fields", {{"_view", Ref(890)}}}}},
               .objects = {Node("Countdown", 890, {{{"type", "Text"}, {"id", 891}}})}});
    WaitForFirstAd();
    EXPECT_FALSE(Shown("Countdown"));
    ASSERT_TRUE(Floor().Prepare());
    EXPECT_FALSE(Shown("Countdown"));
    EXPECT_EQ(Get<engine::Text>("Countdown").GetText(), "01:00");
    Stand();
    Watch();
    EXPECT_TRUE(Shown("Countdown"));
    StepSeconds(30);
    ASSERT_TRUE(Floor().Prepare());
    Stand();
    Decline();
    EXPECT_TRUE(Shown("Countdown")) << "the effect granted first still runs";
    StepSeconds(30);
    EXPECT_FALSE(Shown("Countdown"));
}

} // namespace
