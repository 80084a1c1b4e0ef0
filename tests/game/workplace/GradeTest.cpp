/*
 * Tests how a bought place gets its variant: the panel that previews and confirms it, the
 * experience and modifier it brings, the model it shows and the index it saves. The usual path is
 * LoadGrades, BuyAndArrive, StepUntil the panel is shown, then a select or a confirm; RestartPlace
 * reloads the place to see what was kept. A confirm before the camera shot has arrived is ignored,
 * so that order matters. The default setup has three variants, worth 5, 8 and 15 experience with
 * modifiers 1.2, 1.5 and 2.
 */
#include "GradeFixture.h"
#include "engine/assets/SceneLoader.h"
#include "game/GameSceneChecks.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using Tessary::Grade::UI::GradePanel;
using testing::HasSubstr;

class GradeTest : public GradeFixture {
  protected:
    // Sees confirms from this call on, so a test calls it before the step whose confirm it wants
    // to catch.
    void WatchConfirms() {
        _confirms.clear();
        Panel().ConfirmedGradeEvent.Subscribe([this](int index) { _confirms.push_back(index); });
    }
    // Counts 60 frames to a second and cuts the product to a whole frame: 0.2 s is 12 frames, 0.99
    // s is 59.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60)); }

    std::vector<int> _confirms;
};

TEST_F(GradeTest, APreviewThenAConfirmKeepsTheConfirmedVariantAndGradesItAgainLater) {
    LoadGrades();
    const int before = Points();
    BuyAndArrive();
    ASSERT_TRUE(StepUntil([&] { return PanelShown(); }));
    EXPECT_EQ(Live(), "Shot");
    EXPECT_EQ(Points(), before + EXP_ON_BUILD);

    // The build already counted the 5 of variant 0, so a preview swaps rather than adds: 5 is
    // taken back and 15 given, a net gain of 10.
    Panel().InvokeSelect(2);
    EXPECT_EQ(Points(), before + EXP_ON_BUILD + 15 - 5);
    EXPECT_TRUE(ModelShown(2));
    EXPECT_FALSE(ModelShown(0));
    EXPECT_EQ(SavedIndex(), 0) << "a preview is no choice";

    // The 15 of the previewed variant is taken back too: the total ends 8 - 5 = 3 above the build,
    // not 13.
    Panel().InvokeConfirm(1);
    EXPECT_EQ(Points(), before + EXP_ON_BUILD + 8 - 5);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(ModelShown(1));
    EXPECT_FALSE(ModelShown(2));
    EXPECT_EQ(SavedIndex(), 1);
    EXPECT_EQ(Applied(), (std::vector<float>{2, 1.5f}));

    // The two waits bracket the model change delay: 0.1 s before its end nothing new is applied,
    // 0.1 s after it the kept 1.5 has been applied once more.
    StepSeconds(Grade().ModelDelayChangeTime() - 0.1f);
    EXPECT_EQ(Applied().size(), 2u);
    StepSeconds(0.2f);
    EXPECT_EQ(Applied(), (std::vector<float>{2, 1.5f, 1.5f}));
    EXPECT_EQ(Live(), "Follow");
    EXPECT_EQ(_fullBuyed, 1);
}

TEST_F(GradeTest, ThePlaceAnswersThePanelOnlyOnceItsShotHasArrived) {
    LoadGrades();
    Panel().InvokeConfirm(1);
    EXPECT_TRUE(Applied().empty());
    BuyAndArrive();
    ASSERT_TRUE(StepUntil([&] { return PanelShown(); }));
    Panel().InvokeConfirm(1);
    Panel().InvokeConfirm(2);
    EXPECT_EQ(SavedIndex(), 1) << "a kept variant stops listening";
}

TEST_F(GradeTest, ThePremiumVariantConfirmsOnThePanelAndReturnsTheCamera) {
    LoadGrades();
    BuyAndArrive();
    ASSERT_TRUE(StepUntil([&] { return PanelShown(); }));
    WatchConfirms();
    // The premium goes through the panel's own confirm event, so the watcher sees index 2, the
    // last of the three variants.
    Grade().BuyPremium();
    EXPECT_TRUE(Grade().RewardWatched());
    EXPECT_EQ(_confirms, std::vector<int>{2});
    EXPECT_EQ(SavedIndex(), 2);
    EXPECT_TRUE(ModelShown(2));
    Step(2);
    EXPECT_EQ(Live(), "Follow");
    Grade().BuyPremium();
    EXPECT_EQ(_confirms.size(), 1u) << "a kept place takes no second premium";
}

class PremiumAdvertTest : public GradeTest {
  protected:
    // ASSERT_TRUE needs a function returning void, and a failure leaves this helper but not the
    // calling test.
    void LoadWithAdverts() {
        GradeSetup setup;
        setup.adverts = true;
        LoadGrades(setup);
        BuyAndArrive();
        ASSERT_TRUE(StepUntil([&] { return PanelShown(); }));
    }
    Tessary::Bonus::GradeBonus& Offer() { return Get<Tessary::Bonus::GradeBonus>("Premium Offer"); }
    Tessary::Bonus::GradeBonus& Other() { return Get<Tessary::Bonus::GradeBonus>("Other Offer"); }
};

// The premium button runs the advert of the offer holding it through the ad manager; watched to its
// end, the advert pays that offer out, which keeps the premium variant.
TEST_F(PremiumAdvertTest, TheAdvertWatchedOnThePremiumButtonKeepsThePremiumVariant) {
    LoadWithAdverts();
    EXPECT_TRUE(Other().InProgress());
    EXPECT_FALSE(Offer().InProgress()) << "the button serves one offer: the later one withdrew the first";
    EXPECT_EQ(Offer().AdsActivator(), Panel().AdsGetButton());
    EXPECT_TRUE(Object("Premium Image").ActiveSelf()) << "an advert is ready";

    // This offer had already lost the button to the other one, so deactivating it must not release
    // what it no longer holds.
    Offer().Deactivate();
    EXPECT_TRUE(Object("Premium Image").ActiveSelf()) << "another offer holds the button";

    WatchConfirms();
    WatchPremiumAdvert();
    EXPECT_TRUE(Grade().RewardWatched());
    EXPECT_EQ(_confirms, std::vector<int>{2});
    EXPECT_EQ(SavedIndex(), 2);
}

TEST_F(PremiumAdvertTest, AWithdrawnOfferLeavesTheButtonUnavailableAndTheVariantUnkept) {
    LoadWithAdverts();
    // The other offer holds the button, so withdrawing it leaves none there and the click below
    // pays nothing out.
    Other().Deactivate();
    EXPECT_FALSE(Object("Premium Image").ActiveSelf());
    EXPECT_TRUE(Object("Premium Loading").ActiveSelf());

    WatchConfirms();
    Panel().AdsGetButton()->Button()->Click();
    Step(3);
    EXPECT_FALSE(Grade().RewardWatched());
    EXPECT_TRUE(_confirms.empty());
    EXPECT_EQ(SavedIndex(), 0);
}

TEST_F(GradeTest, ASingleVariantConfirmsWhenItsShotArrivesAndShowsItsModelAfterAReload) {
    // With one variant there is nothing to choose: index 0 is confirmed without the panel, so the
    // watcher must subscribe before the purchase.
    LoadGrades({{5}, {1.2f}});
    WatchConfirms();
    BuyAndArrive();
    ASSERT_TRUE(StepUntil([&] { return !Applied().empty(); }));
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(_confirms, std::vector<int>{0});
    EXPECT_EQ(SavedIndex(), 0);
    EXPECT_TRUE(StepUntil([&] { return Live() == "Follow"; }));

    RestartPlace();
    EXPECT_TRUE(ModelShown(0));
    EXPECT_EQ(Applied(), std::vector<float>{1.2f});
}

TEST_F(GradeTest, AReloadAppliesTheKeptVariantOnceAndKeepsTheExperience) {
    LoadGrades();
    BuyAndArrive();
    ASSERT_TRUE(StepUntil([&] { return PanelShown(); }));
    Panel().InvokeConfirm(1);
    StepSeconds(1);
    const int points = Points();

    // The applied list starts anew with the reloaded place, so a single 1.5 means one application
    // on load, against the two that a confirm makes.
    RestartPlace();
    EXPECT_EQ(Applied(), std::vector<float>{1.5f});
    EXPECT_TRUE(ModelShown(1));
    EXPECT_FALSE(ModelShown(0));
    EXPECT_EQ(Points(), points);
    EXPECT_EQ(Cost(), 0);
}

TEST_F(GradeTest, QuittingOnThePanelTakesBackThePreviewAndLoadsVariantZero) {
    LoadGrades();
    const int before = Points();
    BuyAndArrive();
    ASSERT_TRUE(StepUntil([&] { return PanelShown(); }));
    // The preview raised the total by 10 and showed model 2 but saved nothing, so the reload must
    // undo both.
    Panel().InvokeSelect(2);

    RestartPlace();
    EXPECT_EQ(Points(), before + EXP_ON_BUILD);
    EXPECT_EQ(SavedIndex(), 0);
    EXPECT_EQ(Cost(), 0);
    EXPECT_EQ(Applied(), std::vector<float>{1.2f});
    EXPECT_TRUE(ModelShown(0));
    EXPECT_FALSE(ModelShown(2));
}

TEST_F(GradeTest, ASavedVariantOutOfRangeLoadsAsVariantZero) {
    LoadGrades();
    BuyPlaceModel model;
    // Index 7 lies beyond the variants 0 to 2. The wait lets the write end before RestartPlace
    // reads the save; without it the load might not meet the 7 at all.
    model._gradeItemIndex = 7;
    SaveSystem::Saver::SaveAsync(model, Grade().SavePath()).wait();

    RestartPlace();
    EXPECT_EQ(Applied(), std::vector<float>{1.2f});
    EXPECT_TRUE(ModelShown(0));
}

TEST_F(GradeTest, ThePanelShowsTheLevelAndEachVariantAndKeepsTheCellsBeyondThem) {
    GradeSetup setup;
    setup.level = 3;
    setup.cells = 4;
    LoadGrades(setup);
    // Four cells for three variants leave cell 3 without one; its text is set before the panel
    // opens to show that it is not overwritten.
    Get<engine::Text>("Cell 3 Exp").SetText("old");
    BuyAndArrive();
    ASSERT_TRUE(StepUntil([&] { return PanelShown(); }));
    EXPECT_EQ(Get<engine::Text>("Level Text").GetText(), "LEVEL 3");
    const std::vector<std::pair<std::string, std::string>> cells = {
        {"+5", "X1.2"}, {"+8", "X1.5"}, {"+15", "X2"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(CellText(i, "Exp"), cells[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(CellText(i, "Modifier"), cells[static_cast<std::size_t>(i)].second);
        EXPECT_EQ(Get<engine::Image>("Cell " + std::to_string(i) + " Background").Sprite(),
                  "variant " + std::to_string(i));
    }
    EXPECT_EQ(CellText(3, "Exp"), "old");
    Panel().InvokeConfirm(3);
    EXPECT_TRUE(PanelShown()) << "a cell without a variant keeps nothing";
}

TEST(GradePanelText, TheMultiplierReadsAsTheShortestTextOfItsNumber) {
    // 1.2 and 0.1 have no exact float value, yet no stray digits may show; whole numbers get no
    // point, and 10 keeps its zero.
    const std::vector<std::pair<float, std::string>> cases = {
        {1.5f, "X1.5"}, {2, "X2"}, {1.2f, "X1.2"}, {0.1f, "X0.1"}, {1.25f, "X1.25"}, {10, "X10"}};
    for (const auto& [modifier, text] : cases) {
        EXPECT_EQ(GradePanel::ModifierText(modifier), text);
    }
}

} // namespace

namespace {

using Tessary::Grade::GradeItem;

TEST_F(GradeTest, AGraderNeverGoesBackToALowerLevelAndAppliesTheSameLevelAgain) {
    LoadGrades();
    RecordingGrader& grader = Get<RecordingGrader>("Grader");
    // The level comes first and the modifier second. Level 1 is below the current 2 and its 4 is
    // skipped, while level 2 again is applied with 5.
    grader.Grade(GradeItem(2, 3));
    grader.Grade(GradeItem(1, 4));
    grader.Grade(GradeItem(2, 5));
    EXPECT_EQ(grader._applied, (std::vector<float>{3, 5}));
    EXPECT_EQ(grader.CurrentLevel(), 2);
}

TEST_F(GradeTest, AModelGraderShowsTheModelOfItsLevelAloneAndIgnoresALevelBeyondItsModels) {
    LoadGrades();
    auto& grader = Get<Tessary::Grade::ModelGrader>("Model Grader");
    grader.Grade(GradeItem(1, 1));
    EXPECT_FALSE(ModelShown(0));
    EXPECT_TRUE(ModelShown(1));
    // Level 2 has no model here, so model 1 stays visible, yet the grader still records the new
    // level.
    grader.Grade(GradeItem(2, 1));
    EXPECT_TRUE(ModelShown(1)) << "a level beyond the models changes nothing";
    EXPECT_EQ(grader.CurrentLevel(), 2);
}

TEST_F(GradeTest, AGraderWhoseListsMissALevelOfItsPlacesFailsTheLoadNamingIt) {
    // The check has to be installed before the load it is to stop; FAIL is reached when that load
    // raises no error.
    InstallGameSceneCheck(_engine.Get());
    GradeSetup setup;
    setup.level = 4;
    try {
        LoadGrades(setup);
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Grader"));
        EXPECT_THAT(e.what(), HasSubstr("level 4"));
    }
}

} // namespace
