/*
 * Drives the experience counter with small threshold tables and checks its levels, events,
 * analytics lines and saved state. Each test loads the hall first, because the counter is resolved
 * from that scene's context. The real points and the shown points are raised by separate calls,
 * and the tests depend on that split.
 */
#include "ExperienceFixture.h"

#include "game/foundation/SaveSystem/Saver.h"

#include <string>
#include <vector>

namespace {

using ExperienceTest = ExperienceFixture;

// Past the last threshold is the top level, the number of thresholds, never a level below the
// ones reached.
TEST_F(ExperienceTest, PointsFallInLevelsUpToTheTopLevel) {
    struct Case {
        int points;
        int level;
    };
    // Each threshold is tried just below and exactly on it: 9 is still level 1, 10 is already
    // level 2.
    const Case cases[] = {{0, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 3}, {59, 3}, {60, 4}, {1000, 4}};
    LoadHall(Table({0, 10, 30, 60}));
    int points = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // ChangeOnValue takes a difference, while the cases hold totals: going from 60 to 1000
        // adds 940.
        Experience().ChangeOnValue(c.points - points);
        points = c.points;
        EXPECT_EQ(Experience().CurrentValue(), c.points);
        EXPECT_EQ(Experience().CurrentLevel(), c.level);
    }
    EXPECT_EQ(Experience().LevelDataOnScene().TopLevel(), 4);
    RestartHall();
    EXPECT_EQ(Experience().CurrentValue(), 1000);
    EXPECT_EQ(Experience().CurrentLevel(), 4);
}

TEST_F(ExperienceTest, PointsBelowTheFirstThresholdAreLevelZero) {
    LoadHall(Table({5, 10}));
    EXPECT_EQ(Experience().CurrentLevel(), 0);
    Experience().ChangeOnValue(5);
    EXPECT_EQ(Experience().CurrentLevel(), 1);
}

// The level change goes out at once to the game and to analytics, and to the window only when the
// points are shown.
TEST_F(ExperienceTest, ALevelUpIsReportedAtOnceAndShownWithThePoints) {
    LoadHall(Table({0, 10, 30}));
    // One point short of the second level, and added before subscribing so that no earlier event
    // is recorded.
    Experience().ChangeOnValue(9);
    std::vector<int> changes;
    std::vector<int> shown;
    Experience().ChangedLevelEvent.Subscribe([&](int change) { changes.push_back(change); });
    Experience().ChangedLevelVisualEvent.Subscribe([&](int change) { shown.push_back(change); });
    Experience().ChangeVisualOnValue(9);
    // Starts may have been reported already, so only the growth from here is compared.
    const std::size_t startsBefore = Reports("stage_start").size();

    // 9 + 3 = 12 passes the threshold of 10, a change of one level.
    Experience().ChangeOnValue(3);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(Reports("stage_finish").size(), 1u);
    EXPECT_NE(Reports("stage_finish")[0].find(R"("stage_name":"level1")"), std::string::npos);
    ASSERT_EQ(Reports("stage_start").size(), startsBefore + 1);
    EXPECT_NE(Reports("stage_start").back().find(R"("stage_name":"level2")"), std::string::npos);

    Experience().ChangeVisualOnValue(3);
    EXPECT_EQ(shown, std::vector<int>{1});
    Experience().ChangeVisualOnValue(0);
    EXPECT_EQ(shown, std::vector<int>{1});
}

TEST_F(ExperienceTest, AddingNothingChangesAndSavesNothing) {
    LoadHall(Table({0, 10}));
    int raised = 0;
    Experience().ChangedEvent.Subscribe([&](int) { ++raised; });
    Experience().ChangeOnValue(0);
    // Gives a pending save the chance to be written before the test looks for one.
    _engine.Step();
    Exp::ExperienceModel model;
    EXPECT_FALSE(SaveSystem::Saver::Load(Experience().SavePath(), model));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Experience().SavePath(), "ExpHall");
}

TEST_F(ExperienceTest, ATableWhoseThresholdsDoNotRiseIsRefused) {
    // One table repeats a threshold, the other falls from 30 to 20.
    const std::vector<std::vector<int>> tables = {{0, 10, 10}, {0, 30, 20}};
    for (const auto& thresholds : tables) {
        SCOPED_TRACE(thresholds.size());
        EXPECT_ANY_THROW(LoadHall(Table(thresholds)));
    }
}

} // namespace
