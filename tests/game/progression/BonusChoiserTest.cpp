/*
 * Runs bonus choosers against timed bonuses in simulated time and checks when they make an offer
 * and how answers change them. An offer shows up as a "prepare" entry in the journal of the bonus;
 * activating or deactivating the bonus feeds back into its weight and into the period of the
 * chooser. Bonuses are created before the chooser that takes their pointers, and the timed tests
 * step one frame before they start to wait.
 */
#include "BonusFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class BonusChoiserTest : public BonusFixture, public ::testing::Test {
  protected:
    TestChoiser& AddChoiser(std::vector<BaseBonus*> bonuses, const ChoiserSettings& settings = {}) {
        return *_engine->CreateObject("choiser").AddComponent<TestChoiser>(std::move(bonuses), settings);
    }
    int Weight(const TestChoiser& choiser, BaseBonus& bonus) {
        return choiser.AppearenceProbabilityCoefficients().at(&bonus);
    }
};

TEST_F(BonusChoiserTest, EveryBonusStartsAvailableAtTheMiddleWeight) {
    TimedBonus& a = AddBonus(60, 20);
    TimedBonus& b = AddBonus(60, 20);
    TestChoiser& choiser = AddChoiser({&a, &b});
    // The default limits are 1 and 4, and the middle is a whole number: 5 / 2 gives 2.
    EXPECT_EQ(Weight(choiser, a), 2);
    EXPECT_EQ(Weight(choiser, b), 2);
    EXPECT_EQ(choiser.AvailableBonuses(), (std::vector<BaseBonus*>{&a, &b}));
}

struct LearnCase {
    const char* name;
    bool activate;
    int times;
    int weight;
    float period;
};

class BonusChoiserLearnTest : public BonusChoiserTest, public ::testing::WithParamInterface<LearnCase> {};

// Weight and period move by one step per answer and stop at their limits.
TEST_P(BonusChoiserLearnTest, MovesWeightAndPeriodWithinLimits) {
    const LearnCase& c = GetParam();
    TimedBonus& bonus = AddBonus(60, 20);
    TestChoiser& choiser = AddChoiser({&bonus});
    // The answers come without an offer before them, so Activate and Deactivate alone must be
    // enough to move the values.
    for (int i = 0; i < c.times; ++i) {
        c.activate ? bonus.Activate() : bonus.Deactivate();
    }
    EXPECT_EQ(Weight(choiser, bonus), c.weight);
    EXPECT_FLOAT_EQ(choiser.DurationBetweenChoise(), c.period);
}

// Each case starts at weight 2 and period 60 with a delta of 10. Five activations would lead to
// weight 7 and period 10 but stop at 4 and 40; nine refusals would lead to period 150 but stop at
// 120, with the weight held at 1.
INSTANTIATE_TEST_SUITE_P(Answers, BonusChoiserLearnTest,
                         ::testing::Values(LearnCase{"watchedOnce", true, 1, 3, 50},
                                           LearnCase{"watchedOften", true, 5, 4, 40},
                                           LearnCase{"declinedOnce", false, 1, 1, 70},
                                           LearnCase{"declinedOften", false, 9, 1, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

// An answer rebuilds the chance timer: the next choice comes a full new period after it.
TEST_F(BonusChoiserTest, AnAnswerRestartsThePeriodFromZero) {
    TimedBonus& offered = AddBonus(60, 1000);
    TestChoiser& choiser =
        AddChoiser({&offered}, ChoiserSettings{.minPeriod = 10, .period = 20, .delta = 10});
    Step();
    StepSeconds(15);
    offered.Activate();
    EXPECT_FLOAT_EQ(choiser.DurationBetweenChoise(), 10);
    // The answer after 15 seconds cuts the period from 20 to 10. Had the old timer gone on, it
    // would have made an offer 5 seconds later, inside this wait.
    StepSeconds(9.9f);
    EXPECT_EQ(offered.Events, (std::vector<std::string>{"activate"}));
    StepSeconds(0.2f);
    EXPECT_EQ(offered.Events, (std::vector<std::string>{"activate", "prepare"}));
}

TEST_F(BonusChoiserTest, AnOfferTakesTheBonusOutUntilItIsAnswered) {
    TimedBonus& bonus = AddBonus(60, 1000);
    TestChoiser& choiser = AddChoiser({&bonus}, ChoiserSettings{.period = 40});
    Step();
    // The bonus would withdraw its offer only after 1000 seconds, so it is still unanswered when
    // the list is checked.
    StepSeconds(40.1f);
    EXPECT_TRUE(choiser.AvailableBonuses().empty());
    bonus.Activate();
    EXPECT_EQ(choiser.AvailableBonuses(), (std::vector<BaseBonus*>{&bonus})) << "offerable again at once";
    // Activate has already put the bonus back, so the end of the effect must not add it a second
    // time.
    bonus.Finish();
    EXPECT_EQ(choiser.AvailableBonuses().size(), 1u) << "no duplicate";
}

TEST_F(BonusChoiserTest, ARefusedOfferKeepsTheBonusAvailable) {
    TimedBonus& refusing = AddBonus(0, 20);
    TestChoiser& choiser = AddChoiser({&refusing}, ChoiserSettings{.period = 40});
    Step();
    // A duration of 0 makes the bonus refuse, yet each try is still recorded as "prepare". Two
    // periods of 40 seconds fit in this wait, so two entries show that a refusal leaves the period
    // as it was.
    StepSeconds(80.1f);
    EXPECT_EQ(refusing.Events, (std::vector<std::string>{"prepare", "prepare"}));
    EXPECT_EQ(choiser.AvailableBonuses(), (std::vector<BaseBonus*>{&refusing}));
}

TEST_F(BonusChoiserTest, NoChanceMakesNoOffer) {
    TimedBonus& bonus = AddBonus(60, 20);
    AddChoiser({&bonus}, ChoiserSettings{.period = 40, .chance = 0});
    Step();
    // Five periods of 40 seconds pass here without an offer.
    StepSeconds(200);
    EXPECT_TRUE(bonus.Events.empty());
}

TEST_F(BonusChoiserTest, TheSingleChooserWaitsUntilNoBonusIsOut) {
    TimedBonus& a = AddBonus(60, 1000);
    TimedBonus& b = AddBonus(60, 1000);
    _engine->CreateObject("single").AddComponent<TestSingleChoiser>(std::vector<BaseBonus*>{&a, &b},
                                                                    ChoiserSettings{.period = 40});
    Step();
    StepSeconds(40.1f);
    ASSERT_EQ(a.Events.size() + b.Events.size(), 1u);
    // Periods of 40 seconds would end at 80 and 120 seconds, and neither may bring a second offer
    // while the first is unanswered.
    StepSeconds(80);
    EXPECT_EQ(a.Events.size() + b.Events.size(), 1u) << "one is still on offer";
}

TEST_F(BonusChoiserTest, TheSingleChooserSkipsInactiveBonuses) {
    TimedBonus& hidden = AddBonus(60, 1000);
    TimedBonus& shown = AddBonus(60, 1000);
    hidden.GetGameObject().SetActive(false);
    _engine->CreateObject("single").AddComponent<TestSingleChoiser>(std::vector<BaseBonus*>{&hidden, &shown},
                                                                    ChoiserSettings{.period = 40});
    Step();
    StepSeconds(40.1f);
    EXPECT_TRUE(hidden.Events.empty());
    EXPECT_EQ(shown.Events, (std::vector<std::string>{"prepare"}));
}

} // namespace
