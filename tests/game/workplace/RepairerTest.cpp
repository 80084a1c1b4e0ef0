/*
 * Tests how the repairer picks a lit zone, walks to it, works there and picks again, or goes to a
 * wait point when no free zone is lit. LoadRepairer builds the state machine by hand; a test then
 * lights zones, calls StartWork and alternates Arrive with StepUntil a zone goes dark. Targets are
 * compared by transform address, and _plans counts how often the choosing state is entered. The
 * last test stands apart: it loads walkers with graders and checks the limits that each level
 * sets.
 */
#include "game/workplace/repairer/Repairer.h"
#include "WorkplaceFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/zones/ActivationZone.h"
#include "game/workplace/npc/MoveData.h"
#include "game/workplace/repairer/NPCGrader.h"
#include "game/workplace/repairer/RepairerData.h"
#include "game/workplace/repairer/RepairerStateMachine.h"
#include "game/workplace/repairer/RepairerStates.h"
#include "game/workplace/rooms/BaseRoom.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using StateMachine::NPC::FindRepairPlaceNPCState;
using StateMachine::NPC::RepairerStateMachine;
using StateMachine::NPC::RepairNPCState;

// Somebody working in a zone, such as the player.
class Helper final : public ITriggerActivator {
  public:
    float Priority() const override { return 1; }
    void SetPriority(float) override {}
    void EnableActivator() override {}
    void DisableActivator() override {}
};

// Two rooms, each under a block of its own: room 0 with zones 0 and 1, room 1 with zone 0, each zone
// taking 2 s of one helper's work and unlit at first. The repairer (power 1) walks 3 frames to each
// target and waits inactive until the test builds its machine.
class RepairerTest : public WorkplaceFixture {
  protected:
    static constexpr float REPAIR_TIME = 2;

    static nlohmann::json Zone(const std::string& name, int id, float x) {
        return {{"name", name},
                {"id", id},
                {"active", false},
                {"position", {x, 0, 10}},
                {"components",
                 {{{"type", "BoxCollider"}, {"fields", {{"_isTrigger", true}, {"_size", {2, 2, 2}}}}},
                  {{"type", "ActivationZone"}, {"fields", {{"_durationToActivate", REPAIR_TIME}}}}}}};
    }
    // Ids count from 5000 + 100 * r: the block itself, the room at + 1, the zones from + 10. Room
    // 1 zone 0 thus has id 5110 and stands at x = 10, room 0 zone 1 has 5011 and x = 4.
    static nlohmann::json Block(int r, int zones) {
        const int id = 5000 + 100 * r;
        nlohmann::json children = nlohmann::json::array();
        nlohmann::json refs = nlohmann::json::array();
        for (int k = 0; k < zones; ++k) {
            children.push_back(Zone(ZoneName(r, k), id + 10 + k, 10.0f * r + 4.0f * k));
            refs.push_back({{"ref", id + 10 + k}});
        }
        return {{"name", Nth("Block", r)},
                {"id", id},
                {"children",
                 {{{"name", Nth("Room", r)},
                   {"id", id + 1},
                   {"children", children},
                   {"components", {{{"type", "BaseRoom"}, {"fields", {{"_activationZones", refs}}}}}}}}}};
    }
    static std::string ZoneName(int r, int k) {
        return "Room " + std::to_string(r) + " Zone " + std::to_string(k);
    }
    // Inactive so that nothing runs before LoadRepairer has handed over the machine. With the
    // start delay at 1000, the tests call StartWork themselves instead of waiting for it.
    static nlohmann::json RepairerObject() {
        return {{"name", "Repairer"},
                {"id", 6000},
                {"active", false},
                {"position", {0, 0, -10}},
                {"components",
                 {{{"type", "FakeMover"}, {"fields", {{"_frames", 3}}}},
                  {{"type", "Animator"}},
                  {{"type", "Tessary.NPC.MoveData"}},
                  {{"type", "Tessary.NPC.RepairerData"},
                   {"fields", {{"_waitPoint", {{"ref", 6100}}}, {"_repairerPower", 1}}}},
                  {{"type", "Tessary.NPC.Repairer"}, {"fields", {{"_startDelay", 1000}}}}}}};
    }
    void LoadRepairer() {
        LoadWith({Block(0, 2),
                  Block(1, 1),
                  {{"name", "Wait"}, {"id", 6100}, {"position", {-5, 0, 0}}},
                  RepairerObject()});
        // The object is still inactive here, so its parts can be collected and the machine passed
        // in through Constructor before SetActive wakes it. The rooms are listed in the order in
        // which the tests expect them to be searched.
        engine::GameObject& object = Object("Repairer");
        auto* animator = object.GetComponent<engine::Animator>();
        auto& data = *object.GetComponent<Tessary::NPC::RepairerData>();
        StateMachine::NPC::RepairerParts parts{
            *object.GetComponent<FakeMover>(),
            animator,
            {&Get<Tessary::Room::BaseRoom>("Room 0"), &Get<Tessary::Room::BaseRoom>("Room 1")},
            data,
            *object.GetComponent<Tessary::NPC::MoveData>()};
        // A second repair state beside the one inside the machine. The fixture owns it and passes
        // it on by reference, and SetPower has to reach both.
        _activator = std::make_unique<RepairNPCState>(data, animator);
        object.GetComponent<Tessary::NPC::Repairer>()->Constructor(RepairerStateMachine::Make(parts),
                                                                   animator, *_activator);
        object.SetActive(true);
        Step();
        // Subscribed before a test calls StartWork, so the first choice counts as plan 1.
        Machine().State<FindRepairPlaceNPCState>().EnteredStateEvent.Subscribe(
            [this](StateMachine::NPC::BaseNPCState&) { ++_plans; });
    }
    ActivationZone& ZoneAt(int r, int k) { return Get<ActivationZone>(ZoneName(r, k)); }
    bool Lit(int r, int k) { return ZoneAt(r, k).GetGameObject().ActiveSelf(); }
    FakeMover& Walker() { return Get<FakeMover>("Repairer"); }
    RepairerStateMachine& Machine() { return Get<Tessary::NPC::Repairer>("Repairer").StateMachine(); }
    engine::Transform* Target() { return Walker().Target(); }
    engine::Transform* At(int r, int k) { return &ZoneAt(r, k).Position(); }
    engine::Transform* WaitPoint() { return &Object("Wait").GetTransform(); }
    // The walk takes 3 frames, so the limit of 1 s is ample.
    bool Arrive() {
        return StepUntil([&] { return !Walker().Walking(); }, 1);
    }

    std::unique_ptr<RepairNPCState> _activator;
    int _plans = 0;
};

TEST_F(RepairerTest, ItFixesTheZonesOfItsRoomInOrderAndThenWaits) {
    LoadRepairer();
    ZoneAt(0, 0).Enable();
    ZoneAt(0, 1).Enable();
    ZoneAt(1, 0).Enable();
    Machine().StartWork();
    EXPECT_EQ(Target(), At(0, 0));
    ASSERT_TRUE(Arrive());
    EXPECT_TRUE(Get<engine::Animator>("Repairer").GetBool("IsFxing"));
    // At power 1 the repair takes 2 s, with 0.5 s to spare here. The next target is checked
    // without a further step, so the new choice must come together with the zone going dark.
    ASSERT_TRUE(StepUntil([&] { return !Lit(0, 0); }, REPAIR_TIME + 0.5f));
    EXPECT_EQ(Target(), At(0, 1)) << "the next zone of the same room";
    ASSERT_TRUE(Arrive());
    ASSERT_TRUE(StepUntil([&] { return !Lit(0, 1); }, REPAIR_TIME + 0.5f));
    EXPECT_EQ(Target(), At(1, 0)) << "then the first room with a lit zone";
    ASSERT_TRUE(Arrive());
    ASSERT_TRUE(StepUntil([&] { return !Lit(1, 0); }, REPAIR_TIME + 0.5f));
    EXPECT_EQ(Target(), WaitPoint()) << "a repaired zone is never chosen again";
    EXPECT_FALSE(Get<engine::Animator>("Repairer").GetBool("IsFxing"));
    ASSERT_TRUE(Arrive());
    // No step follows, so the change of target must happen inside the Enable call.
    ZoneAt(1, 0).Enable();
    EXPECT_EQ(Target(), At(1, 0)) << "a zone lit while it waits";
}

TEST_F(RepairerTest, WhenThePlayerStepsInFirstItTurnsAwayAndReplansOnceWhenThePlayerLeaves) {
    LoadRepairer();
    ZoneAt(0, 0).Enable();
    Machine().StartWork();
    ASSERT_EQ(Target(), At(0, 0));
    Helper player;
    // The repairer is still on its way, so the player takes the zone first. StartWork made plan 1
    // and this makes plan 2.
    ZoneAt(0, 0).AppendActivator(player);
    EXPECT_EQ(_plans, 2);
    EXPECT_EQ(Target(), WaitPoint()) << "the only lit zone is taken";
    ASSERT_TRUE(Arrive());
    // The 3 frames to the wait point are far less than the 2 s the player would need, so the zone
    // is still lit when it is left.
    ZoneAt(0, 0).RemoveActivator(player);
    EXPECT_EQ(_plans, 3);
    EXPECT_EQ(Target(), At(0, 0)) << "left unrepaired: it comes back";
    ASSERT_TRUE(Arrive());
    ASSERT_TRUE(StepUntil([&] { return !Lit(0, 0); }, REPAIR_TIME + 0.5f));
    EXPECT_EQ(_plans, 4) << "only the end of its own repair made it choose again";
}

TEST_F(RepairerTest, AZoneLitElsewhereDoesNotInterruptARepair) {
    LoadRepairer();
    ZoneAt(1, 0).Enable();
    Machine().StartWork();
    ASSERT_TRUE(Arrive());
    StepFor(0.5f);
    // Room 0 comes before room 1 in the search, so this zone would win a new choice. It has to
    // wait until the current repair, 0.5 s in with about 1.5 s to go, has ended.
    ZoneAt(0, 0).Enable();
    EXPECT_EQ(_plans, 1);
    EXPECT_EQ(Target(), At(1, 0));
    ASSERT_TRUE(StepUntil([&] { return !Lit(1, 0); }, REPAIR_TIME));
    EXPECT_EQ(Target(), At(0, 0));
}

TEST_F(RepairerTest, ItsPowerAddsToThePlayersInTheZone) {
    LoadRepairer();
    Get<Tessary::NPC::Repairer>("Repairer").SetPower(2);
    EXPECT_FLOAT_EQ(Machine().State<RepairNPCState>().Priority(), 2) << "one power for both repair states";
    ZoneAt(0, 0).Enable();
    Helper player;
    Machine().StartWork();
    ASSERT_TRUE(Arrive());
    // The player joins after the arrival, since stepping in first would turn the repairer away.
    // Powers 2 and 1 add to 3, so 2 s of work take 2 / 3, about 0.67 s.
    ZoneAt(0, 0).AppendActivator(player);
    const float start = Now();
    ASSERT_TRUE(StepUntil([&] { return !Lit(0, 0); }, REPAIR_TIME));
    EXPECT_NEAR(Now() - start, REPAIR_TIME / 3, 0.05f);
}

TEST_F(RepairerTest, AGraderSetsSpeedAndCapacityPerLevelAndNeedsNoCarrier) {
    // Ids follow the walker's own: the mover at + 1 and, for a carrier, the gatherer at + 2.
    // Without a carrier the grader gets no _gatherer field at all.
    auto walker = [](const std::string& name, int id, bool carrier) {
        nlohmann::json components = {{{"type", "NavMeshAgent"}}, {{"type", "NPCMover"}, {"id", id + 1}}};
        nlohmann::json fields = {
            {"_speedLimits", {2, 4}}, {"_gatherLimits", {3, 5}}, {"_mover", {{"ref", id + 1}}}};
        if (carrier) {
            components.push_back(
                {{"type", "HumanGatherer"}, {"id", id + 2}, {"fields", {{"_stack", {{"_maxSize", 1}}}}}});
            fields["_gatherer"] = {{"ref", id + 2}};
        }
        components.push_back({{"type", "Tessary.NPC.NPCGrader"}, {"fields", fields}});
        return nlohmann::json{{"name", name}, {"id", id}, {"components", components}};
    };
    LoadWith({walker("Walker", 7000, false), walker("Carrier", 7100, true)});
    // Level 0 is in force right after the load: speed 2, and capacity 3 in place of the stack's
    // own 1. Level 1 then takes the second entry of each list, 4 and 5.
    EXPECT_FLOAT_EQ(Get<engine::NavMeshAgent>("Walker").Speed(), 2);
    EXPECT_EQ(Get<HumanGatherer>("Carrier").Stack().MaxSize(), 3);
    Get<Tessary::NPC::NPCGrader>("Walker").Grade(Tessary::Grade::GradeItem(1, 1));
    Get<Tessary::NPC::NPCGrader>("Carrier").Grade(Tessary::Grade::GradeItem(1, 1));
    EXPECT_FLOAT_EQ(Get<engine::NavMeshAgent>("Walker").Speed(), 4);
    EXPECT_EQ(Get<HumanGatherer>("Carrier").Stack().MaxSize(), 5);
}

} // namespace
