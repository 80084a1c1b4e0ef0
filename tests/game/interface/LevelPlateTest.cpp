#include "game/progression/LevelFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class LevelPlateTest : public LevelFixture {
  protected:
    // Level 2's plate set up on an open window with a record of its own.
    std::shared_ptr<LevelModel> ShowPlate(float progress, int secondsLeft) {
        LoadLevel();
        OpenWindow();
        auto record = std::make_shared<LevelModel>(Unlocked(2, progress, secondsLeft));
        PlateOf(2).Setup(record);
        return record;
    }
    bool Ready(int level) { return PlateShown(level, "Collect") && !PlateShown(level, "Timer"); }
};

struct CountdownCase {
    int seconds;
    const char* shown;
};

// The countdown shows the seconds left before the tick takes one off; hours are not capped.
TEST_F(LevelPlateTest, TheCountdownShowsHoursMinutesAndSeconds) {
    for (const CountdownCase& c : {CountdownCase{3, "00:00:03"}, CountdownCase{3725, "01:02:05"},
                                   CountdownCase{100 * 3600, "100:00:00"}}) {
        ShowPlate(0.5f, c.seconds);
        EXPECT_EQ(PlateText(2, "Time"), c.shown) << c.seconds;
        EXPECT_TRUE(PlateShown(2, "Timer")) << c.seconds;
        EXPECT_FALSE(PlateShown(2, "Collect")) << c.seconds;
    }
}

// From 3: 03, 02, 01, then ready one second after the last, with the buttons and the mark.
TEST_F(LevelPlateTest, ACountdownTurnsReadyOneSecondAfterItsLastSecond) {
    ShowPlate(0.5f, 3);
    Step(30);
    for (const char* shown : {"00:00:03", "00:00:02", "00:00:01"}) {
        EXPECT_EQ(PlateText(2, "Time"), shown);
        EXPECT_FALSE(Ready(2)) << shown;
        Step(60);
    }
    EXPECT_TRUE(Ready(2));
    EXPECT_TRUE(PlateShown(2, "Advert"));
    EXPECT_TRUE(MarkLit(2));
    EXPECT_LE(Stored(2)._timeToReward, 0) << "saved at every tick";
}

struct ProgressCase {
    float progress;
    const char* percent;
    const char* reward;
    bool pays;
};

// The shares are taken in single precision (0.57 gives 57 and 570, where double precision gives
// 56 and 569); below 1 % the plate shows no countdown, no buttons and never the mark.
TEST_F(LevelPlateTest, ThePlateShowsTheCompletionAndTheShareOfTheReward) {
    for (const ProgressCase& c : {ProgressCase{0.57f, "57% completed", "<sprite=0>+570", true},
                                  ProgressCase{0.999f, "99% completed", "<sprite=0>+999", true},
                                  ProgressCase{0.005f, "0% completed", "<sprite=0>+5", false}}) {
        ShowPlate(c.progress, 0);
        EXPECT_EQ(PlateText(2, "Percent"), c.percent);
        EXPECT_EQ(PlateText(2, "Reward"), c.reward);
        EXPECT_FLOAT_EQ(Get<engine::Slider>("Plate 2 Slider").Value(), c.progress);
        EXPECT_EQ(PlateShown(2, "Collect"), c.pays) << c.percent;
        EXPECT_FALSE(PlateShown(2, "Timer")) << c.percent;
        Step(120);
        CloseWindow();
        EXPECT_EQ(MarkLit(2), c.pays) << c.percent;
    }
}

struct AwayCase {
    int secondsAway;
    int secondsShown;
};

// A plate closed with 100 s left counts on from about 60 s when opened 40 s later, and is ready at
// once after ten minutes.
TEST_F(LevelPlateTest, TheCountdownRunsOnWhileThePlateIsAway) {
    for (const AwayCase& c : {AwayCase{40, 60}, AwayCase{600, 0}}) {
        LoadLevel();
        LevelModel record = Unlocked(2, 0.5f, 100);
        record._exitTime = SecondsAgo(c.secondsAway);
        ResumeWith({record});
        OpenWindow();
        if (c.secondsShown > 0) {
            EXPECT_NEAR(SecondsShown(2), c.secondsShown, 2) << c.secondsAway;
        } else {
            EXPECT_TRUE(Ready(2)) << c.secondsAway;
        }
    }
}

// Closed with time left, the plate lights its mark when the countdown runs out meanwhile; a timer
// of an earlier close never lights it once the reward was gathered.
TEST_F(LevelPlateTest, OnlyTheLatestCloseLightsTheMark) {
    ShowPlate(0.5f, 3);
    CloseWindow();
    EXPECT_FALSE(MarkLit(2));
    Step(200);
    EXPECT_TRUE(MarkLit(2)) << "the countdown ran out while the window was closed";

    ShowPlate(0.5f, 5);
    CloseWindow();
    Step(60);
    OpenWindow();
    PlateOf(2).GatherReward();
    CloseWindow();
    Step(400);
    EXPECT_FALSE(MarkLit(2));
    EXPECT_EQ(PlateOf(2).Model()->_timeToReward, COUNTDOWN - 1);
}

TEST_F(LevelPlateTest, ALockedPlateShowsBlackAndKeepsNoRecord) {
    LoadLevel();
    OpenWindow();
    auto record = std::make_shared<LevelModel>(Unlocked(2, 0.5f, 0));
    record->_isUnlcok = false;
    PlateOf(2).Setup(record);
    EXPECT_TRUE(PlateShown(2, "Locked"));
    EXPECT_FALSE(PlateShown(2, "Unlocked"));
    EXPECT_FALSE(PlateShown(2, "Collect"));
    EXPECT_EQ(Get<engine::Image>("Plate 2 Icon").GetColor(), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(PlateOf(2).Model(), nullptr);
    EXPECT_TRUE(PlateShown(1, "Unlocked")) << "the level played is reached";
}

} // namespace
