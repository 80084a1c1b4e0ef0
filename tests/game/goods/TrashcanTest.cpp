/*
 * Plays throws into a trash can and the turning of its lid frame by frame, in scenes built as
 * JSON. Most tests load the can scene first, which sets the worker and can pointers, and then
 * report trigger contacts themselves, so they decide in which frames the can sees a body. Landings
 * are noted by frame number and compared with the flight time and the pause between throws. The
 * last test instead expects the load of a wrongly wired box to be refused.
 */
#include "GoodsFixture.h"

#include "engine/assets/LoadContext.h"
#include "engine/physics/Collider.h"
#include "game/GameSceneChecks.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/GathererMarkers.h"
#include "game/goods/trash/Trashcan.h"
#include "game/goods/trash/TrashcanAnimation.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// FRAME turns these counts into the seconds the scene needs. A flight outlasts two pauses (30
// against 2 * 12 = 24), so three items can be in the air together.
constexpr int ARRIVE_FRAMES = 30;
constexpr int OFFSET_FRAMES = 12;

// A body that may open a trash can's lid.
class FakeThrower final : public engine::Component, public ITrashcanThrowing {};

// A body with id 100 uses 100, 101 for its hands and 109 for its collider, so bodies need ids far
// enough apart. The collider is added to a copy of the caller's list.
nlohmann::json Body(const char* name, int id, nlohmann::json components) {
    components.push_back({{"type", "SphereCollider"}, {"id", id + 9}, {"fields", {{"_radius", 0.5}}}});
    return {{"name", name},
            {"id", id},
            {"position", {20, 0, 20}},
            {"children", {{{"name", std::string(name) + "Hands"}, {"id", id + 1}, {"position", {0, 1, 0}}}}},
            {"components", components}};
}

// A can whose throws fly 30 frames, 12 frames apart; its lid opens by 90 degrees over 6 frames; a worker
// carrying wheat and two lid openers stand far away and are reported to the can by the test.
class TrashcanTest : public GoodsFixture {
  protected:
    TrashcanTest() { _engine->Types().Register<FakeThrower>("FakeThrower"); }

    void LoadCan() {
        // Ref 101 is the worker's hands, the body id 100 plus one, so both numbers must change
        // together.
        nlohmann::json worker = {{"type", "AssistantGatherer"},
                                 {"fields",
                                  {{"_stack", {{"_maxSize", 5}, {"_startPoint", {{"ref", 101}}}}},
                                   {"_jumpPower", 1},
                                   {"_jumpTime", 0.25}}}};
        nlohmann::json can = {
            {"name", "Can"},
            {"id", 300},
            {"children",
             {{{"name", "Inside"}, {"id", 301}, {"position", {0, 0.5, 0}}}, {{"name", "Lid"}, {"id", 302}}}},
            {"components",
             {{{"type", "Trashcan"},
               {"fields",
                {{"_arriveTime", ARRIVE_FRAMES * FRAME},
                 {"_jumpPower", 1},
                 {"_timeOffset", OFFSET_FRAMES * FRAME},
                 {"_endPoint", {{"ref", 301}}},
                 {"_scaleInside", {0.1, 0.1, 0.1}},
                 {"_offsetForRotatedObjects", {0, 0.5, 0}}}}},
              {{"type", "TrashcanAnimation"},
               {"fields",
                {{"_duration", 0.1},
                 {"_startRot", {0, 0, 0}},
                 {"_valueRot", {-90, 0, 0}},
                 {"_target", {{"ref", 302}}}}}}}}};
        Load(1, 1, false,
             {Body("Worker", 100, {worker}), Body("OpenerA", 120, {{{"type", "FakeThrower"}}}),
              Body("OpenerB", 140, {{{"type", "FakeThrower"}}}), can});
        _worker = &Get<AssistantGatherer>("Worker");
        _worker->SetConsumableType(ConsumableType::Wheat);
        _holders.push_back(&_worker->Stack());
        _can = &Get<Trashcan>("Can");
        // _frame advances in Stay alone. Landings during a plain Step carry an old number, so
        // tests that step that way check just how many there were.
        _can->PutedItemEvent.Subscribe([this] { _landings.push_back(_frame); });
    }
    engine::Collider& ColliderOf(const char* name) { return Get<engine::Collider>(name); }
    // Frames with the worker staying in the can's trigger.
    void Stay(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The contact comes before the step and _frame grows after it, so a throw begun at the
            // first stay already flies in frame 0 and makes its 30th step in frame 29.
            _can->OnTriggerStay(ColliderOf("Worker"));
            Step();
            ++_frame;
        }
    }
    void Carry(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(_worker->Gather(Wheat()));
        }
    }

    AssistantGatherer* _worker = nullptr;
    Trashcan* _can = nullptr;
    std::vector<int> _landings;
    int _frame = 0;
};

TEST_F(TrashcanTest, AWorkerStayingThrowsItsItemsTopmostFirstOneOffsetApart) {
    LoadCan();
    Carry(3);
    std::vector<BaseCarriedObject*> carried = _worker->Stack().ConsumableObjects();
    std::vector<BaseCarriedObject*> thrown;
    for (int i = 0; i < 3 * OFFSET_FRAMES; ++i) {
        Stay(1);
        // A longer list means a new throw. The third starts by about frame 26, before the first
        // landing near frame 29, so no landing can hide a throw by shrinking the list.
        if (thrown.size() < _can->InFlight().size()) {
            thrown.push_back(_can->InFlight().back());
        }
    }
    EXPECT_EQ(thrown, (std::vector<BaseCarriedObject*>{carried[2], carried[1], carried[0]}));
    Stay(ARRIVE_FRAMES);
    ASSERT_EQ(_landings.size(), 3u);
    // The next throw starts at the first stay after the pause, one step late at most.
    for (std::size_t i = 1; i < _landings.size(); ++i) {
        EXPECT_GE(_landings[i] - _landings[i - 1], OFFSET_FRAMES);
        EXPECT_LE(_landings[i] - _landings[i - 1], OFFSET_FRAMES + 1);
    }
    EXPECT_GE(_landings[0], ARRIVE_FRAMES - 1);
    for (BaseCarriedObject* item : carried) {
        EXPECT_EQ(item->Pool(), nullptr) << "a landed item is back in its pool";
    }
    EXPECT_TRUE(_can->InFlight().empty());
    EXPECT_TRUE(_can->IsReady()) << "an empty-handed worker throws nothing";
}

TEST_F(TrashcanTest, ItemsInFlightGoBackToTheirPoolWhenTheCanIsPutAway) {
    LoadCan();
    Carry(2);
    Stay(OFFSET_FRAMES + 2);
    ASSERT_EQ(_can->InFlight().size(), 2u);
    // This has to be a copy, as the can's own list is empty once the can is put away.
    std::vector<BaseCarriedObject*> flying = _can->InFlight();
    Object("Can").SetActive(false);
    for (BaseCarriedObject* item : flying) {
        EXPECT_EQ(item->Pool(), nullptr);
    }
    EXPECT_TRUE(_can->InFlight().empty());
    Object("Can").SetActive(true);
    EXPECT_TRUE(_can->IsReady()) << "a throw cut short leaves the can ready again";
    Step(ARRIVE_FRAMES);
    EXPECT_TRUE(_landings.empty()) << "an item given back early never lands";
}

TEST_F(TrashcanTest, ClearGivesBackWhatIsStillFlyingAndLeavesLandedItemsAlone) {
    LoadCan();
    Carry(1);
    BaseCarriedObject& first = Wheat();
    _can->PutWithDespawn(first);
    Step(ARRIVE_FRAMES + 1);
    EXPECT_EQ(_landings.size(), 1u);
    BaseCarriedObject& second = Wheat();
    _can->PutWithDespawn(second);
    // No step has run since the throw, so the second item is surely still flying. The 31 frames
    // below would be enough for it to land.
    _can->Clear();
    EXPECT_EQ(second.Pool(), nullptr);
    Step(ARRIVE_FRAMES + 1);
    EXPECT_EQ(_landings.size(), 1u);
}

TEST_F(TrashcanTest, TheLidStaysOpenUntilTheLastThrowerLeaves) {
    LoadCan();
    auto& lid = Get<TrashcanAnimation>("Can");
    engine::Transform& lidTransform = Object("Lid").GetTransform();
    // A rotation's w is the cosine of half its angle: 0.7071 gives 2 * 45 = 90 degrees. The sign
    // is dropped because q and -q are the same rotation, and the cap at 1 keeps a rounding error
    // from making acos return NaN.
    auto angle = [&] {
        float w = std::min(1.0f, std::abs(lidTransform.LocalRotation().w));
        return 2 * std::acos(w) * 180 / engine::PI;
    };
    lid.OnTriggerEnter(ColliderOf("OpenerA"));
    // The worker enters and never leaves, yet the lid shuts after both openers have gone: it does
    // not count as one.
    lid.OnTriggerEnter(ColliderOf("Worker"));
    Step(3);
    lid.OnTriggerEnter(ColliderOf("OpenerB"));
    lid.OnTriggerExit(ColliderOf("OpenerA"));
    EXPECT_TRUE(lid.IsOpen());
    Step(10);
    EXPECT_NEAR(angle(), 90, 0.1) << "a turn restarted halfway still ends at the open angle";
    lid.OnTriggerExit(ColliderOf("OpenerB"));
    EXPECT_FALSE(lid.IsOpen());
    // Three of six closing frames, then one opening frame, leave the lid between its ends when the
    // last close begins.
    Step(3);
    lid.OnTriggerEnter(ColliderOf("OpenerA"));
    Step(1);
    lid.OnTriggerExit(ColliderOf("OpenerA"));
    Step(10);
    EXPECT_NEAR(angle(), 0, 0.1) << "turns cut short leave the lid shut, not askew";
}

TEST_F(TrashcanTest, ABoxWhoseTrashCanHasATriggerFailsTheLoad) {
    InstallGameSceneCheck(_engine.Get());
    nlohmann::json box = {
        {"name", "Box"},
        {"id", 600},
        {"children",
         {{{"name", "BoxCan"},
           {"id", 601},
           {"components",
            {{{"type", "SphereCollider"}, {"fields", {{"_isTrigger", true}, {"_radius", 0.5}}}},
             {{"type", "Trashcan"}, {"id", 602}}}}}}},
        {"components", {{{"type", "CarriedBox"}, {"fields", {{"_trashcan", {{"ref", 602}}}}}}}}};
    try {
        Load(1, 1, false, nlohmann::json::array({box}));
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("_trashcan"));
    }
}

} // namespace
