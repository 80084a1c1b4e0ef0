/*
 * Tests the quest chain itself: where it resumes from saved records, when steps and the reward
 * window start, how rewards are gathered, how progress is counted and how the chain ends. Most
 * tests load a chain, let the camera settle and finish steps by hand. Those about resuming write
 * records and start the scene again. Step i describes itself as "Quest i" counted from 0, and
 * rewards are checked as chain positions, so the expected numbers follow from the step lists given
 * to each load.
 */
#include "QuestFixture.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/progression/bonus/BaseBonus.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAreArray;

class QuestTest : public QuestFixture {
  protected:
    // Four steps paying 15, 20, 0 and 30, on a fresh game.
    void LoadFour(std::vector<StepSetup> steps = {{15}, {20}, {0}, {30}}) { LoadQuest(std::move(steps)); }
    // Lets the camera show of the current step end.
    void SettleCamera() { Seconds(12); }
};

TEST_F(QuestTest, TheResumeStopsAtTheFirstOpenStepAndListsTheRewardsLeft) {
    constexpr StepRecord FINISHED{BaseTutorialPart::FINISHED, false, false};
    // Differs from FINISHED in the mark that the reward was paid, which must keep the step off the
    // waiting list.
    constexpr StepRecord GATHERED{BaseTutorialPart::FINISHED, false, true};
    constexpr StepRecord RUNNING{0, true, false};
    constexpr StepRecord FRESH{};
    struct Case {
        const char* name;
        std::vector<StepSetup> steps;
        std::vector<StepRecord> records;
        // Names of steps whose gathered mark is set in the prefs, a second place besides the
        // record where a paid reward is noted.
        std::vector<std::string> gatheredMarks;
        int current;
        std::vector<int> waiting;
    };
    // Rewards wait for complete steps that pay something. With 15, 20, 0 and 30 and the first
    // three done, the list is 0 and 1, since step 2 pays nothing. A running step holds the chain
    // unless it is skipable.
    const std::vector<Case> cases = {
        {"no records", {{15}, {20}, {0}, {30}}, {}, {}, 0, {}},
        {"three done, the fourth running",
         {{15}, {20}, {0}, {30}},
         {FINISHED, FINISHED, FINISHED, RUNNING},
         {},
         3,
         {0, 1}},
        {"a gathered reward is not listed again",
         {{15}, {20}, {0}, {30}},
         {GATHERED, FINISHED, FRESH, FRESH},
         {},
         2,
         {1}},
        {"a running step that may be skipped lets a later one be current",
         {{15}, {20, true}, {0}, {30}},
         {FINISHED, RUNNING, FRESH, FRESH},
         {},
         2,
         {0}},
        {"a running step that may not be skipped stays current",
         {{15}, {20}, {0}, {30}},
         {FINISHED, RUNNING, FRESH, FRESH},
         {},
         1,
         {0}},
        {"a step whose condition held but was still marked running is finished",
         {{15}, {20}, {0}, {30}},
         {FINISHED, {1, true, false}, FRESH, FRESH},
         {},
         2,
         {0, 1}},
        {"the step's mark of a gathered reward keeps it off the list",
         {{15}, {20}, {0}, {30}},
         {FINISHED, FINISHED, FRESH, FRESH},
         {"Step 0"},
         2,
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFour(c.steps);
        // The order matters: the load starts a new game, the records and marks are then put in
        // place, and Resume reads them.
        WriteRecords(c.records);
        for (const std::string& mark : c.gatheredMarks) {
            _engine->Prefs().SetInt(mark, 1);
        }
        Resume();
        EXPECT_EQ(CurrentIndex(), c.current);
        EXPECT_THAT(WaitingRewards(), ElementsAreArray(c.waiting));
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            // Includes the record with progress 1 that was still marked as running: the resume
            // must have stored it again as no longer in progress.
            if (c.records[i].progress >= 1) {
                EXPECT_FALSE(StoredStep(static_cast<int>(i))._inProgress) << "complete step " << i;
                EXPECT_GE(StoredStep(static_cast<int>(i))._complitePart, 1) << "complete step " << i;
            }
        }
    }
}

TEST_F(QuestTest, AFinishedStepIsCompleteAfterAReloadAndDoesNotShowAgain) {
    LoadFour();
    SettleCamera();
    ASSERT_TRUE(StepAt(0).IsStarted());
    StepAt(0).Finish();
    // Read before any reload: finishing writes the record at once.
    EXPECT_FLOAT_EQ(StoredStep(0)._complitePart, BaseTutorialPart::FINISHED);
    EXPECT_FALSE(StoredStep(0)._inProgress);
    Resume();
    int starts = 0;
    // Subscribed after Resume, because the restart builds new step objects and a subscription to
    // an old one would hear nothing.
    StepAt(0).StartedEvent.Subscribe([&](BaseTutorialPart*) { ++starts; });
    SettleCamera();
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(Object(StepName(0)).ActiveSelf());
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_THAT(WaitingRewards(), ElementsAreArray({0})) << "its reward was not gathered";
    EXPECT_EQ(BarText(), "1/4");
}

TEST_F(QuestTest, AStepStartsWhenTheCameraHasFlownToItAndTheWindowFollowsAfterTheLook) {
    LoadFour();
    // The first step stands 20 from the player: 20 / 10 + 2 × 1 = 4 s.
    Seconds(3.9f);
    // At 3.9 s the camera is still short of the 4 s it needs, and the next 0.2 s take it past
    // them. The step must start in between.
    EXPECT_FALSE(StepAt(0).IsStarted());
    EXPECT_FALSE(Get<FollowCamera>("Main Camera").Enabled()) << "the camera shows the step";
    Seconds(0.2f);
    EXPECT_TRUE(StepAt(0).IsStarted());
    SettleCamera();
    EXPECT_TRUE(Get<FollowCamera>("Main Camera").Enabled()) << "the show gave the camera back";
    EXPECT_TRUE(_player->Mover().Agent()->Enabled());

    StepAt(0).Finish();
    // The next step does not wait for the camera, unlike the first one. The show of it still runs
    // and delays the reward window.
    EXPECT_TRUE(StepAt(1).IsStarted()) << "the finished step starts the next one at once";
    EXPECT_EQ(_player->NextTarget(), &StepAt(1).GetTransform());
    // The camera flies 20 from the first step to the second: the window comes 2 + 2 + 2 s later.
    Seconds(5.9f);
    // The window is due 6 s after the finish: 2 s before and after moving, 2 s of flight and 2 s
    // of looking. The checks at 5.9 s and 6.1 s enclose that moment.
    EXPECT_FALSE(RewardWindowOpen());
    Seconds(0.2f);
    ASSERT_TRUE(RewardWindowOpen());
    // The text is that of the step now current, the second one, while the amount below is the
    // reward of the step just finished.
    EXPECT_EQ(RewardWindowText("Reward Description"),
              std::string(RewardMenu::DESCRIPTION_PREFIX) + "Quest 1");
    EXPECT_EQ(RewardWindowText("Reward Amount"), "+15");
}

TEST_F(QuestTest, GatheringRoundsTheSumTimesTheModifierHalfToEven) {
    struct Case {
        float modifier;
        int paid;
    };
    // The rewards 15 and 20 sum to 35. Times 1.5 that is 52.5, which goes to the even 52 where
    // rounding half up would give 53. Rounding each reward separately would also hide the rule, so
    // the sum is what is multiplied.
    for (Case c : {Case{1.5f, 52}, Case{1, 35}}) {
        SCOPED_TRACE(c.modifier);
        LoadFour();
        SettleCamera();
        StepAt(0).Finish();
        SettleCamera();
        StepAt(1).Finish();
        SettleCamera();
        // Both rewards must still wait, or the sum paid below would not be 35.
        ASSERT_THAT(WaitingRewards(), ElementsAreArray({0, 1}));
        EXPECT_EQ(Panel().CompletedQuestsCout(), "2");
        Chain().GatherReward(c.modifier);
        // The money is read after some frames, once the gathered reward has had time to arrive in
        // the wallet.
        Step(SETTLE_FRAMES);
        EXPECT_EQ(Money(), c.paid);
        EXPECT_TRUE(Chain().PartsRewards().empty());
        EXPECT_TRUE(StoredStep(0)._rewardGathered);
        // The pref under the step's name is the same mark that the resume test sets by hand for
        // "Step 0".
        EXPECT_EQ(_engine->Prefs().GetInt("Step 1"), 1);
        EXPECT_TRUE(Object("Quest Button").ActiveSelf());
    }
}

// The reward window's ad bonus gathers the waiting rewards times its modifier, then does what the
// scene binds to its payment.
TEST_F(QuestTest, TheRewardWindowsAdBonusGathersTimesItsModifier) {
    // Added before LoadFour, which copies the extra objects into the scene. The window stands in
    // for whatever the scene closes once the bonus is paid.
    _moreObjects.push_back({{"name", "Paid Window"}, {"id", 992}});
    const nlohmann::json closeWindow = {
        {"target", {{"ref", 992}}}, {"method", "SetActive"}, {"argument", false}};
    _moreObjects.push_back(
        {{"name", "Quest Bonus"},
         {"id", 990},
         {"components",
          {{{"type", "QuestMoneyBonus"},
            {"id", 991},
            {"fields", {{"_quest", {{"ref", QUEST}}}, {"_modifier", 1.5}, {"_onPaid", {closeWindow}}}}}}}});
    LoadFour();
    SettleCamera();
    StepAt(0).Finish();
    SettleCamera();
    StepAt(1).Finish();
    SettleCamera();
    // Checked first, so that finding it inactive at the end proves that the bound call ran.
    EXPECT_TRUE(Object("Paid Window").ActiveSelf());
    Get<BaseBonus>("Quest Bonus").Activate();
    Step(SETTLE_FRAMES);
    // The same 35 times 1.5 as when gathering directly, rounded to 52.
    EXPECT_EQ(Money(), 52);
    EXPECT_TRUE(Chain().PartsRewards().empty());
    EXPECT_FALSE(Object("Paid Window").ActiveSelf());
}

TEST_F(QuestTest, TheLastStepEndsTheChainAndAReloadHidesThePanel) {
    LoadQuest({{10}, {0}});
    SettleCamera();
    StepAt(0).Finish();
    SettleCamera();
    StepAt(1).Finish();
    EXPECT_EQ(Chain().CurPart(), nullptr);
    // With no step left to lead to, the player's target is the player's own transform.
    EXPECT_EQ(_player->NextTarget(), &_player->GetTransform());
    TutorialModel record;
    // The chain keeps a record of its own under "Quest", apart from those of its steps. Load has
    // to return true here, which shows that it was written.
    ASSERT_TRUE(SaveSystem::Saver::Load("Quest", record));
    EXPECT_TRUE(record._isComplete);
    EXPECT_EQ(BarText(), "2/2");
    Resume();
    EXPECT_EQ(Chain().CurPart(), nullptr);
    EXPECT_FALSE(Object("Quest Panel").ActiveSelf());
    EXPECT_FLOAT_EQ(Chain().Progress(), 1);
}

TEST_F(QuestTest, AWindowTimerThatFiresAfterTheEndOpensNothing) {
    LoadQuest({{10}, {0}});
    SettleCamera();
    StepAt(0).Finish();
    // Finished with no time in between, so the window timer started by the first step is still
    // pending when the chain ends. The 12 s below let it fire.
    StepAt(1).Finish();
    ASSERT_EQ(Chain().CurPart(), nullptr);
    SettleCamera();
    EXPECT_FALSE(RewardWindowOpen());
    // Position 1 is listed although the second step pays 0: steps finished during play are listed
    // whatever they pay, while a resume lists those with a reward.
    EXPECT_THAT(WaitingRewards(), ElementsAreArray({0, 1}))
        << "the reward still waits for the panel's button";
}

TEST_F(QuestTest, ProgressCountsEveryCompleteStepOverTheStepsThatCount) {
    struct Case {
        int steps;
        std::vector<int> excluded;
        int complete;
        float progress;
    };
    // Complete steps are divided by the steps not excluded: 4 / (10 - 2) = 0.5. The second case
    // shows that excluded steps still count when complete. With both of two steps excluded the
    // result is 0 instead of a division by zero, and 3 / 2 is capped at 1.
    const Case cases[] = {{10, {8, 9}, 4, 0.5f}, {10, {0, 1}, 4, 0.5f}, {2, {0, 1}, 1, 0}, {3, {2}, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps * 100 + c.complete);
        LoadQuest(std::vector<StepSetup>(static_cast<std::size_t>(c.steps)), c.excluded);
        std::vector<StepRecord> records(static_cast<std::size_t>(c.steps));
        // The complete steps are the first ones of the chain, and the others keep fresh records.
        for (int i = 0; i < c.complete; ++i) {
            records[static_cast<std::size_t>(i)] = {BaseTutorialPart::FINISHED, false, false};
        }
        WriteRecords(records);
        Resume();
        EXPECT_FLOAT_EQ(Chain().Progress(), c.progress);
    }
}

TEST_F(QuestTest, OnlyTheCurrentStepMovesTheChain) {
    LoadFour();
    SettleCamera();
    ASSERT_EQ(CurrentIndex(), 0);
    // A step finished out of turn must neither move the chain nor put a reward on the list.
    StepAt(2).Finish();
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_TRUE(Chain().PartsRewards().empty());
    StepAt(3).Finish();
    EXPECT_EQ(CurrentIndex(), 0) << "a last step finishing out of turn does not end the chain";
    TutorialModel record;
    // Load returning false shows that no end was recorded, although the last step of the chain is
    // done.
    EXPECT_FALSE(SaveSystem::Saver::Load("Quest", record));
    StepAt(0).Finish();
    EXPECT_EQ(CurrentIndex(), 1);
}

// Places paid before their steps' turn: each such step is complete when the chain reaches it and
// only completes, without a finish of its own; two in a row complete one inside the other.
TEST_F(QuestTest, StepsAlreadyCompleteWhenTheirTurnComesMoveTheChainOn) {
    struct Case {
        std::vector<int> paidAhead;
        int current;
        std::vector<int> rewards;
        const char* bar;
    };
    // Steps passed over are listed for rewards and counted in the bar like finished ones. In the
    // second case this includes position 2, which pays nothing.
    const Case cases[] = {
        {{1}, 2, {0, 1}, "2/4"},
        {{1, 2}, 3, {0, 1, 2}, "3/4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        LoadFour();
        SettleCamera();
        for (int i : c.paidAhead) {
            // Sets the progress without Finish, so the step is complete in advance while the chain
            // stays on step 0.
            StepAt(i).SetComplitePart(BaseTutorialPart::FINISHED);
        }
        // This one finish has to carry the chain over each step completed ahead, to the first open
        // one.
        StepAt(0).Finish();
        EXPECT_EQ(CurrentIndex(), c.current);
        EXPECT_TRUE(StepAt(c.current).IsStarted());
        EXPECT_THAT(WaitingRewards(), ElementsAreArray(c.rewards));
        EXPECT_EQ(BarText(), c.bar);
    }
}

} // namespace
