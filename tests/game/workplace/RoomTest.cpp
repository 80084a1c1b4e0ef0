/*
 * Tests how a room ties its break zones, desks and worker together: a lit zone or an absent worker
 * blocks the desks, and zones saved as lit are lit again on load. A test may write a save with
 * SaveLit first; it then calls LoadRoom and from there raises worker events, lights or repairs
 * zones and steps time. The timed room adds a break period for each zone; grades unlock zones and
 * rescale the periods, and a bonus suspends breaking.
 */
#include "WorkplaceFixture.h"
#include "engine/assets/SceneLoader.h"
#include "game/GameSceneChecks.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/fabrics/MoneyFabric.h"
#include "game/goods/zones/ActivationZone.h"
#include "game/workplace/grades/Graders.h"
#include "game/workplace/rooms/RoomWithBreakTimer.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Tessary::Room::BaseRoom;
using Tessary::Room::RoomWithBreakTimer;

// A room of three break zones (mean periods 40, 55 and 70 s) under a block of its own, its money desk
// fed from a paper tray, a second desk with an empty tray when asked for, and a worker whose events
// the tests raise themselves.
class RoomTest : public WorkplaceFixture {
  protected:
    static constexpr int BLOCK = 3000;

    // Zone ids count from the room's id + 10. The desk, worker and bonus ids are fixed, so rooms
    // built side by side refer to the same ones.
    static nlohmann::json RoomObject(const std::string& name, int id, const std::string& type,
                                     bool twoDesks) {
        nlohmann::json zones = nlohmann::json::array();
        nlohmann::json zoneRefs = nlohmann::json::array();
        for (int k = 0; k < 3; ++k) {
            zoneRefs.push_back({{"ref", id + 10 + k}});
            zones.push_back(
                {{"name", name + " Zone " + std::to_string(k)},
                 {"id", id + 10 + k},
                 {"active", false},
                 {"components",
                  {{{"type", "BoxCollider"}, {"fields", {{"_isTrigger", true}, {"_size", {2, 2, 2}}}}},
                   {{"type", "ActivationZone"}, {"fields", {{"_durationToActivate", 4}}}}}}});
        }
        nlohmann::json desks = {{{"ref", 3200}}};
        if (twoDesks) {
            desks.push_back({{"ref", 3700}});
        }
        nlohmann::json fields = {
            {"_activationZones", zoneRefs}, {"_fabrics", desks}, {"_worker", {{"ref", WorkerId(0)}}}};
        if (type == "RoomWithBreakTimer") {
            fields.update({{"_timeToBreak", 20},
                           {"_timeToBreakOnGrade", {40, 55, 70}},
                           {"_bonuses", {{{"ref", 3601}}}}});
        }
        return {{"name", name},
                {"id", id},
                {"children", zones},
                {"components", {{{"type", type}, {"fields", fields}}}}};
    }
    // Room r gets id 3100 + 1000 * r, and the objects in more join the scene. Paper goes in after
    // the load, once the tray exists, and into the first desk's tray alone.
    void LoadRoom(const std::string& type = "RoomWithBreakTimer", bool twoDesks = false, int rooms = 1,
                  const std::vector<nlohmann::json>& more = {}) {
        nlohmann::json block = {{"name", "Block"}, {"id", BLOCK}, {"children", nlohmann::json::array()}};
        for (int r = 0; r < rooms; ++r) {
            block["children"].push_back(RoomObject(Nth("Room", r), 3100 + 1000 * r, type, twoDesks));
        }
        std::vector<nlohmann::json> objects = {
            block,
            {{"name", "Bonus"}, {"id", 3600}, {"components", {{{"type", "FakeBonus"}, {"id", 3601}}}}}};
        objects = Join({objects, WorkerObjects(0), DeskObjects("", 3200),
                        twoDesks ? DeskObjects(" 2", 3700) : std::vector<nlohmann::json>{}, more});
        StopMachines();
        LoadWith(objects);
        Fill(Get<ResourceLoader>("Paper In"), 5);
    }
    RoomWithBreakTimer& TimedRoom() { return Get<RoomWithBreakTimer>("Room 0"); }
    BaseRoom& TheRoom() { return Get<BaseRoom>("Room 0"); }
    ActivationZone& Zone(int k) { return Get<ActivationZone>("Room 0 Zone " + std::to_string(k)); }
    bool Lit(int k) { return Zone(k).GetGameObject().ActiveSelf(); }
    MoneyFabric& Desk(const std::string& suffix = "") { return Get<MoneyFabric>("Desk" + suffix); }
    Tessary::NPC::Worker& TheWorker() { return Get<Tessary::NPC::Worker>("Worker 0"); }
    FakeBonus& Bonus() { return Get<FakeBonus>("Bonus"); }
    // Has to run before LoadRoom, which restores the list. The save is named by the id of the
    // room's parent block, here 3000Workplace, and not by the room's own id.
    static void SaveLit(std::vector<int> zones) {
        RoomData data;
        data._activatorsZoneIndexes = std::move(zones);
        SaveSystem::Saver::SaveAsync(data, std::to_string(BLOCK) + "Workplace");
    }
};

// One row of the table: the state set up first, the event raised on it and the desk state expected
// after. The event text picks a branch in the test, and a text that matches none of the named ones
// repairs zone 0.
struct MatrixCase {
    bool workerIn;
    bool zoneLit;
    const char* event;
    bool blocked;
    bool running;
};

// The desk may run only while the worker sits at its place and no zone is lit.
TEST_F(RoomTest, TheDeskRunsOnlyWithTheWorkerInPlaceAndNoZoneLit) {
    // The state after the event decides, not the event itself. A repair frees the desk when the
    // worker is in, but in the last row the worker is still out and it stays blocked; likewise an
    // arrival does not help while a zone is lit.
    const MatrixCase cases[] = {
        {true, false, "arrived", false, true},
        {true, true, "arrived", true, false},
        {false, false, "arrived", false, true},
        {false, true, "arrived", true, false},
        {true, false, "woke", false, true},
        {false, false, "woke", false, true},
        {false, true, "woke", true, false},
        {true, false, "went to the toilet", true, false},
        {true, true, "went to the toilet", true, false},
        {true, false, "slept", true, false},
        {true, false, "zone lit", true, false},
        {false, false, "zone lit", true, false},
        {true, true, "zone repaired", false, true},
        {false, true, "zone repaired", true, false},
    };
    for (const MatrixCase& c : cases) {
        // An empty save keeps a zone lit in the row before from being lit again by this load.
        SaveLit({});
        LoadRoom();
        // Lets the desk make its own first start, so that a stop seen later comes from the row's
        // events.
        StepFor(0.2f);
        ASSERT_TRUE(Desk().IsActive()) << "the desk starts on its own";
        if (!c.workerIn) {
            TheWorker().WentToiletEvent.Raise();
        }
        if (c.zoneLit) {
            Zone(0).Enable();
        }
        const std::string event = c.event;
        if (event == "arrived") {
            TheWorker().ArrivedOnWorkEvent.Raise();
        } else if (event == "woke") {
            TheWorker().WokedEvent.Raise();
        } else if (event == "went to the toilet") {
            TheWorker().WentToiletEvent.Raise();
        } else if (event == "slept") {
            TheWorker().SleepedEvent.Raise();
        } else if (event == "zone lit") {
            Zone(1).Enable();
        } else {
            Zone(0).Activate();
        }
        const std::string label =
            std::string(c.workerIn ? "in" : "out") + (c.zoneLit ? ", lit, " : ", ") + c.event;
        EXPECT_EQ(Desk().IsBlocked(), c.blocked) << label;
        EXPECT_EQ(Desk().IsActive(), c.running) << label;
    }
}

TEST_F(RoomTest, ARoomWithoutASaveSavesAnEmptyListAtOnce) {
    LoadRoom();
    RoomData saved;
    // The test saved nothing, so a load that succeeds shows that the room wrote the file itself.
    ASSERT_TRUE(SaveSystem::Saver::Load(TheRoom().SavePath(), saved));
    EXPECT_EQ(saved._activatorsZoneIndexes, std::vector<int>{});
}

// The desk's own first start comes after the room has stopped it, and must not run it while blocked.
TEST_F(RoomTest, AZoneLitWhenTheGameClosedIsLitAgainWithTheDeskBlockedAndStopped) {
    SaveLit({1});
    LoadRoom();
    // One second is well past the 0.2 s after which other tests find the desk started, so that
    // start has been tried by now.
    StepFor(1);
    EXPECT_TRUE(Lit(1));
    EXPECT_FALSE(Lit(0));
    EXPECT_TRUE(Desk().IsBlocked());
    EXPECT_FALSE(Desk().IsActive());
    EXPECT_EQ(TheRoom().ActivatorsZoneIndexes(), std::vector<int>{1});
}

TEST_F(RoomTest, SavedZonesThatNameNoZoneOrOneLitBeforeAreSkippedAndLogged) {
    // 5 and -2 name none of the zones 0 to 2 and the second 1 repeats a lit zone: three entries
    // are skipped with a warning each, one is kept.
    SaveLit({5, 1, 1, -2});
    LoadRoom();
    EXPECT_TRUE(Lit(1));
    EXPECT_EQ(TheRoom().ActivatorsZoneIndexes(), std::vector<int>{1});
    EXPECT_EQ(_engine.LogOf(engine::LogKind::Warning).size(), 3u);
}

TEST_F(RoomTest, TwoRoomsUnderOneParentFailTheLoadNamingBoth) {
    // The check has to be in place before the load. Both rooms hang under block 3000, whose id
    // names the save, so they would share one.
    InstallGameSceneCheck(_engine.Get());
    try {
        LoadRoom("BaseRoom", false, 2);
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(std::string(e.what()), testing::HasSubstr("'Room 0'"));
        EXPECT_THAT(std::string(e.what()), testing::HasSubstr("'Room 1'"));
    }
}

// Starting one room's desks answers no start they report back: an empty desk reports its start,
// stops and reports its activation in turn.
TEST_F(RoomTest, ARoomWithAnEmptyDeskStartsOnlyTheDeskWithPaper) {
    LoadRoom("BaseRoomWithIndicators", true);
    StepFor(0.2f);
    TheWorker().WentToiletEvent.Raise();
    TheWorker().ArrivedOnWorkEvent.Raise();
    EXPECT_TRUE(Desk().IsActive());
    EXPECT_FALSE(Desk(" 2").IsActive());
}

TEST_F(RoomTest, BeforeAnyGradeOnlyZoneZeroBreaksWithinItsWindow) {
    LoadRoom();
    const float start = Now();
    ASSERT_TRUE(StepUntil([this] { return Lit(0); }, 46));
    EXPECT_GE(Now() - start, 35 - 0.1f);
    EXPECT_THAT(TimedRoom().AvailableZones(), testing::IsEmpty());
    // Another 200 s go far past the means of 55 and 70 s, so zones 1 and 2 stay dark because they
    // are locked, not for lack of time.
    Zone(0).Activate();
    StepFor(200);
    EXPECT_FALSE(Lit(1));
    EXPECT_FALSE(Lit(2));
}

TEST_F(RoomTest, ARepairedZoneRejoinsTheAvailableListOnceAfterTheWait) {
    LoadRoom();
    // Before any grade zone 0 is the one zone that can break, so Break is sure to light it,
    // without waiting for its period.
    TimedRoom().Break();
    ASSERT_TRUE(Lit(0));
    Zone(0).Activate();
    // Raises the repair event again for the same repair; the zone must still be listed once. The
    // wait is the 20 s of _timeToBreak, so the list is empty at 19.5 s and holds zone 0 at 20.5 s.
    Zone(0).ActivatingEvent.Raise(Zone(0));
    StepFor(19.5f);
    EXPECT_THAT(TimedRoom().AvailableZones(), testing::IsEmpty());
    StepFor(1);
    EXPECT_EQ(TimedRoom().AvailableZones(), std::vector<int>{0});
    EXPECT_TRUE(TimedRoom().BreakTimerRuns(0));
}

TEST_F(RoomTest, NothingBreaksWhileABonusRunsAndItsEndRestartsEveryTimer) {
    LoadRoom();
    Bonus().Begin();
    EXPECT_FALSE(TimedRoom().BreakTimerRuns(0));
    TimedRoom().Break();
    EXPECT_FALSE(Lit(0));
    EXPECT_FALSE(TimedRoom().IsBonusable());
    Bonus().End();
    // All three timers run, including those of zones 1 and 2, which no grade has unlocked.
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(TimedRoom().BreakTimerRuns(k)) << k;
    }
}

TEST_F(RoomTest, GradesUnlockZonesAndRescaleTheirPeriods) {
    LoadRoom();
    // Zone 0 gets 20 and each next zone the last period times 1.8: 36, then 64.8. Level 1 then
    // unlocks zone 1, starts its timer and makes 36 the current period.
    TimedRoom().GradeTime(20, 1.8f);
    EXPECT_THAT(TimedRoom().TimeToBreakOnGrade(),
                testing::ElementsAre(20, testing::FloatEq(36), testing::FloatEq(64.8f)));
    EXPECT_TRUE(TimedRoom().BreakTimerRuns(0));
    EXPECT_FALSE(TimedRoom().BreakTimerRuns(1));
    TimedRoom().Grade(Tessary::Grade::GradeItem(1, 1));
    EXPECT_EQ(TimedRoom().AvailableZones(), (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(TimedRoom().TimeToBreak(), 36);
    EXPECT_TRUE(TimedRoom().BreakTimerRuns(1));
}

TEST_F(RoomTest, TheBreakTimeGraderTakesTheEntryBeforeTheLevelHoweverOftenTheLevelIsApplied) {
    LoadRoom("RoomWithBreakTimer", false, 1,
             {{{"name", "Break Grader"},
               {"id", 3800},
               {"components",
                {{{"type", "Tessary.Grade.TimeToBreakRoomGrader"},
                  {"fields", {{"_room", {{"ref", 3100}}}, {"_times", {20, 10}}}}}}}}});
    auto& grader = Get<Tessary::Grade::TimeToBreakRoomGrader>("Break Grader");
    grader.Grade(Tessary::Grade::GradeItem(0, 1));
    EXPECT_THAT(TimedRoom().TimeToBreakOnGrade(), testing::ElementsAre(40, 55, 70))
        << "level 0 keeps the room's";
    // Level 1 reads entry 0 of _times, 20. The periods are set anew from it, so three calls still
    // give 20, 36 and 64.8 instead of growing each time.
    for (int i = 0; i < 3; ++i) {
        grader.Grade(Tessary::Grade::GradeItem(1, 1));
    }
    EXPECT_THAT(TimedRoom().TimeToBreakOnGrade(),
                testing::ElementsAre(20, testing::FloatEq(36), testing::FloatEq(64.8f)));
    // Level 2 reads entry 1, which gives 10, 18 and 32.4.
    grader.Grade(Tessary::Grade::GradeItem(2, 1));
    grader.Grade(Tessary::Grade::GradeItem(1, 1));
    EXPECT_THAT(TimedRoom().TimeToBreakOnGrade(),
                testing::ElementsAre(10, testing::FloatEq(18), testing::FloatEq(32.4f)))
        << "a lower level changes nothing";
}

TEST_F(RoomTest, ADrawnBreakPeriodOfNoTimeIsRaised) {
    LoadRoom();
    // The window test accepts 35 s for a mean of 40, so a draw around a mean of 1 s could fall
    // below zero if the minimum did not hold it up.
    TimedRoom().GradeTime(1, 1);
    EXPECT_GE(TimedRoom().BreakPeriod(0), RoomWithBreakTimer::MIN_BREAK_PERIOD);
    StepFor(1);
}

TEST_F(RoomTest, ATimedRoomTakesNoBonusWhileADeskHasNoPaper) {
    LoadRoom();
    EXPECT_TRUE(TimedRoom().IsBonusable());
    // LoadRoom put paper in the tray, so emptying it is the one change between the two checks.
    Get<ResourceLoader>("Paper In").Clear();
    EXPECT_FALSE(TimedRoom().IsBonusable());
}

} // namespace
