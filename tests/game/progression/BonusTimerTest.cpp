/*
 * Checks the time label and the two countdowns of a timed bonus: one withdraws an unanswered
 * offer, the other ends a granted effect. Prepare starts the first, Activate stops it and starts
 * the second, and both may run at once when a bonus is offered again during its effect. The tests
 * wait to just before and just after a limit and read the event journal to see which countdown
 * ended.
 */
#include "BonusFixture.h"
#include "game/foundation/Utilities/TimeText.h"

#include <gtest/gtest.h>

namespace {

struct LabelCase {
    float seconds;
    const char* text;
};

class BonusLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(BonusLabelTest, ShowsWholeMinutesAndSeconds) {
    EXPECT_EQ(MinutesSecondsText(GetParam().seconds), GetParam().text);
}

// Part seconds are cut off, so 59.9 shows 00:59. Minutes run past 59 without hours, and a time
// slightly below zero shows 00:00.
INSTANTIATE_TEST_SUITE_P(Labels, BonusLabelTest,
                         ::testing::Values(LabelCase{75, "01:15"}, LabelCase{125, "02:05"},
                                           LabelCase{0, "00:00"}, LabelCase{59.9f, "00:59"},
                                           LabelCase{60, "01:00"}, LabelCase{3600, "60:00"},
                                           LabelCase{-0.01f, "00:00"}));

class BonusTimerTest : public BonusFixture, public ::testing::Test {};

TEST_F(BonusTimerTest, NoDurationEmptiesTheLabelsAndRefusesTheOffer) {
    engine::Text& label = AddLabel();
    label.SetText("old");
    TimedBonus& bonus = AddBonus(0, 20, {&label});
    EXPECT_FALSE(bonus.Prepare());
    EXPECT_EQ(label.GetText(), "");
    // The wait is longer than the offer time of 20 seconds, so a running offer timer would have
    // added "deactivate".
    StepSeconds(30);
    EXPECT_EQ(bonus.Events, (std::vector<std::string>{"prepare"})) << "no offer timer runs";
}

TEST_F(BonusTimerTest, AnUnansweredOfferIsWithdrawnAfterItsTime) {
    TimedBonus& bonus = AddBonus(60, 20);
    ASSERT_TRUE(bonus.Prepare());
    EXPECT_TRUE(bonus.InProgress());
    StepSeconds(19.9f);
    EXPECT_EQ(bonus.Events, (std::vector<std::string>{"prepare"}));
    StepSeconds(0.2f);
    EXPECT_EQ(bonus.Events, (std::vector<std::string>{"prepare", "deactivate"}));
    EXPECT_FALSE(bonus.InProgress());
}

// The labels show the full length at the offer and count the effect down every frame.
TEST_F(BonusTimerTest, AGrantedEffectCountsDownAndEnds) {
    engine::Text& label = AddLabel();
    TimedBonus& bonus = AddBonus(125, 20, {&label});
    bonus.Prepare();
    EXPECT_EQ(label.GetText(), "02:05");
    bonus.Activate();
    // This leaves 94.5 of 125 seconds, shown as 01:34. It also passes the 20 seconds of the offer,
    // which must no longer count. The next wait brings the total to 125.1 seconds, just past the
    // end.
    StepSeconds(30.5f);
    EXPECT_EQ(label.GetText(), "01:34");
    EXPECT_EQ(bonus.Events, (std::vector<std::string>{"prepare", "activate"})) << "offer timer stopped";
    StepSeconds(94.6f);
    EXPECT_EQ(bonus.Events, (std::vector<std::string>{"prepare", "activate", "finish"}));
    EXPECT_FALSE(bonus.InProgress());
}

// A re-offer made while an earlier grant still runs may run out or be declined: the effect goes on,
// ends at its time and is undone.
TEST_F(BonusTimerTest, AWithdrawnReofferLeavesTheRunningEffectAlone) {
    TimedBonus& bonus = AddBonus(60, 20);
    bonus.Prepare();
    bonus.Activate();
    StepSeconds(10);
    bonus.Prepare();
    // The second offer starts 10 seconds into the effect and is withdrawn at about 30. The effect
    // keeps its own end at 60 seconds, which the last wait passes by a tenth.
    StepSeconds(20.1f);
    EXPECT_EQ(bonus.Events, (std::vector<std::string>{"prepare", "activate", "prepare", "deactivate"}));
    EXPECT_TRUE(bonus.EffectRuns());
    EXPECT_TRUE(bonus.InProgress()) << "the effect still runs";
    StepSeconds(30);
    EXPECT_EQ(bonus.Events.back(), "finish");
    EXPECT_FALSE(bonus.InProgress());
}

TEST_F(BonusTimerTest, AWithdrawnOfferCanBeMadeAgainInFull) {
    TimedBonus& bonus = AddBonus(60, 20);
    bonus.Prepare();
    StepSeconds(10);
    bonus.Deactivate();
    bonus.Prepare();
    // A timer left over from the first offer would have ended 10 seconds into this wait. The new
    // offer gets its full 20 seconds.
    StepSeconds(19.9f);
    EXPECT_EQ(bonus.Events, (std::vector<std::string>{"prepare", "deactivate", "prepare"}));
    StepSeconds(0.2f);
    EXPECT_EQ(bonus.Events.back(), "deactivate");
}

} // namespace
