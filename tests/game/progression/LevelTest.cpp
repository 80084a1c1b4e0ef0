#include "LevelFixture.h"
#include "game/GameSceneChecks.h"
#include "game/foundation/Boot/LevelPreferences.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;

class LevelTest : public LevelFixture {};

struct LinesCase {
    const char* name;
    std::vector<LevelLine> lines;
    float upgrades;
};

// Each lines object adds its speed and capacity line at their current level over their number of
// levels, for half of the completion; a building whose speed line starts at the largest price
// is left out, while its assistant still counts.
TEST_F(LevelTest, UpgradeLinesMakeHalfTheCompletion) {
    constexpr int EXCLUDED = 2147483647;
    const std::vector<LinesCase> cases = {
        {"all counted", {{5}, {5}, {3}, {3}}, 0.5f * 4 / 16},
        {"building left out", {{5, EXCLUDED}, {5}, {3}, {3}}, 0.5f * 2 / 6},
        {"assistant left out", {{5}, {5}, {3, EXCLUDED}, {3}}, 0.5f * 2 / 10},
        {"nothing counted", {{5, EXCLUDED}, {5}, {3, EXCLUDED}, {3}}, 0},
    };
    _withUpgrader = true;
    for (const LinesCase& c : cases) {
        _lines = c.lines;
        LoadLevel();
        EXPECT_FLOAT_EQ(Levels().GetUpgradesProgress(), c.upgrades) << c.name;
        EXPECT_FLOAT_EQ(Stored(1)._progress, c.upgrades) << c.name << ": the chain has done nothing";
    }
    EXPECT_FLOAT_EQ(0.5f * 4 / 16, 0.125f);
}

// A finished chain and every counted line at its top make the level complete, reported once for
// good: the stored preference outlives the restarts.
TEST_F(LevelTest, ACompleteLevelIsReportedOnceAcrossRestarts) {
    _withUpgrader = true;
    LoadLevel();
    EXPECT_EQ(LevelReports(), 0);
    WriteRecords({{BaseTutorialPart::FINISHED, false, true}});
    Resume();
    EXPECT_FLOAT_EQ(Stored(1)._progress, 1);
    EXPECT_EQ(LevelReports(), 1);
    EXPECT_EQ(_engine->Prefs().GetInt(LevelPlate::SaveKey(1)), 1);
    for (int restart = 0; restart < 2; ++restart) {
        Resume();
        SwitchScene();
        EXPECT_EQ(LevelReports(), 0) << "restart " << restart;
    }
}

struct RevisitCase {
    const char* name;
    int secondsAway;
    int isTransition;
    bool opens;
};

// Coming back to a level opens the level-choice window only after more than five seconds away,
// and not right after a level switch; the switch mark is cleared either way.
TEST_F(LevelTest, ARevisitOpensTheLevelWindowAfterFiveSeconds) {
    const std::vector<RevisitCase> cases = {
        {"3 s", 3, 0, false},
        {"6 s", 6, 0, true},
        {"6 s after a switch", 6, 1, false},
    };
    for (const RevisitCase& c : cases) {
        LoadLevel();
        LevelModel record = Stored(1);
        record._exitTime = SecondsAgo(c.secondsAway);
        SwitchScene();
        SaveSystem::Saver::SaveAsync(record, LevelPlate::SaveKey(1));
        _engine->Prefs().SetInt(LevelPreferences::IS_TRANSITION, c.isTransition);
        Resume();
        EXPECT_EQ(Shown("Level Window"), c.opens) << c.name;
        EXPECT_EQ(_engine->Prefs().GetInt(LevelPreferences::IS_TRANSITION), 0) << c.name;
    }
}

// A reward waiting in the chain keeps the window closed.
TEST_F(LevelTest, AWaitingQuestRewardKeepsTheLevelWindowClosed) {
    LoadLevel(1, {StepSetup{50}});
    LevelModel record = Stored(1);
    record._exitTime = SecondsAgo(60);
    WriteRecords({{BaseTutorialPart::FINISHED, false, false}});
    SaveSystem::Saver::SaveAsync(record, LevelPlate::SaveKey(1));
    Resume();
    ASSERT_EQ(WaitingRewards(), std::vector<int>{0});
    EXPECT_FALSE(Shown("Level Window"));
}

// 1000 at 0.75 doubled by the advert pays 1500 and starts that level's countdown again, also while
// the avatar hunts the thief.
TEST_F(LevelTest, GatheringALevelRewardPaysItsShareAndRestartsTheCountdown) {
    for (bool catching : {false, true}) {
        LoadLevel();
        ResumeWith({Unlocked(2, 0.75f, 0)});
        _wallet->TurnCatcher(catching);
        Levels().GatherOfflineMoneyWithAds(2);
        EXPECT_EQ(Money(), 1500) << "catching " << catching;
        EXPECT_EQ(StoredMoney(), 1500) << "catching " << catching;
        EXPECT_EQ(Stored(2)._timeToReward, COUNTDOWN - 1) << "shown from 600, then one second less";
        Levels().GatherOfflineMoney(2);
        EXPECT_EQ(Money(), 2250) << "catching " << catching;
    }
}

TEST_F(LevelTest, AGatherForALevelOutsideTheListPaysNothing) {
    LoadLevel();
    for (int level : {0, 3, -1}) {
        Levels().GatherOfflineMoney(level);
    }
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(_engine.LogOf(engine::LogKind::Warning).size(), 3u);
}

// On a first start the level's own record is written in its enabled step and read back at its
// first frame: the level the player is in is reached. The other level's record does not exist yet.
TEST_F(LevelTest, TheLevelPlayedIsReachedOnAFirstStart) {
    LoadLevel();
    EXPECT_TRUE(Levels().CurrentLevelModel()->_isUnlcok);
    EXPECT_TRUE(Stored(1)._isUnlcok);
    EXPECT_TRUE(Stored(1)._isFirstTimeVisited);
    LevelModel other;
    EXPECT_FALSE(SaveSystem::Saver::Load(LevelPlate::SaveKey(2), other));
    EXPECT_FALSE(Shown("Opening Reward")) << "the first level has no opening reward";
    SwitchScene();
    EXPECT_FALSE(Stored(2)._isUnlcok) << "written when the scene closed, not reached";
}

// The first visit of the second level closes the HUD menu and offers the opening reward; gathering
// it pays the reward times the modifier and marks the visit.
TEST_F(LevelTest, TheFirstVisitOfALaterLevelOffersItsOpeningReward) {
    LoadLevel(2);
    EXPECT_TRUE(Shown("Opening Reward"));
    EXPECT_TRUE(Levels().CurrentLevelModel()->_isUnlcok);
    Levels().GatherOpenFarmReward(2);
    Step(SETTLE_FRAMES);
    EXPECT_EQ(Money(), 2 * OPENING_REWARD);
    EXPECT_TRUE(Stored(2)._isFirstTimeVisited);
    Resume();
    EXPECT_FALSE(Shown("Opening Reward"));
}

struct AwayCase {
    const char* name;
    bool windowOpen;
    int expectedLeft;
};

// Closing the scene charges a countdown with the time since its record was last stamped, but a
// plate that showed and counted it meanwhile is not charged that time again.
TEST_F(LevelTest, LeavingTheSceneKeepsTheTimeAwayOnTheCountdown) {
    const std::vector<AwayCase> cases = {
        // One tick at the plate's set-up, then 40 s away.
        {"window closed", false, 100 - 1 - 40},
        // Charged 40 s when opened, then ticking a second at a time for two seconds.
        {"window open", true, 100 - 1 - 40 - 1 - 2},
    };
    for (const AwayCase& c : cases) {
        LoadLevel();
        LevelModel record = Unlocked(2, 0.5f, 100);
        record._exitTime = SecondsAgo(40);
        ResumeWith({record});
        if (c.windowOpen) {
            OpenWindow();
            Step(125);
        }
        SwitchScene();
        EXPECT_NEAR(Stored(2)._timeToReward, c.expectedLeft, 1) << c.name;
    }
}

TEST_F(LevelTest, AListWithoutAPlateForItsSceneFailsTheLoad) {
    InstallGameSceneCheck(_engine.Get());
    for (int buildIndex : {3, -1}) {
        SCOPED_TRACE(buildIndex);
        try {
            LoadLevel(buildIndex);
            FAIL() << "the scene loaded";
        } catch (const engine::SceneFileError& e) {
            EXPECT_THAT(std::string(e.what()), HasSubstr("_plates"));
        }
    }
}

} // namespace
