/*
 * Checks a handful of game utilities, some as plain function calls and some on a running engine.
 * The conversion tests need no engine. The others build one, create objects in code or write a
 * small Scene.json into a temporary folder and load it, then drive frames or call the component
 * directly and read the result. Game types are registered before the scene is loaded or the fields
 * are filled, because both name components by their type strings. References in the JSON go by
 * numeric id, so the ids and the "ref" values must be changed together.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/Utilities/BaseQueue.h"
#include "game/foundation/Utilities/ButtonActivator.h"
#include "game/foundation/Utilities/CollidersTurner.h"
#include "game/foundation/Utilities/Convertor.h"
#include "game/foundation/Utilities/MovementGrapgh.h"
#include "game/foundation/Utilities/SystemPause.h"
#include "game/goods/movement/BaseMover.h"
#include "support/AddWithFields.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Hours are the quotient by 3600 and do not roll over into days, so 360000 s reads 100:00:00. A
// negative span is truncated part by part and each non-zero part carries its own minus: -3909 is
// -1 h, -5 min and -9 s, while -5 leaves hours and minutes as a plain 00.
TEST(ConvertorTest, WritesHoursMinutesAndSecondsWithTwoDigitsAndUnwrappedHours) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    for (Case c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3909, "01:05:09"},
                   Case{360000, "100:00:00"}, Case{-5, "00:00:-05"}, Case{-3909, "-01:-05:-09"}}) {
        EXPECT_EQ(Convertor::ConvertSecondsToHMSString(c.seconds), c.text) << c.seconds;
    }
}

// Spans are counted on the dates' ticks: the never-set date lies two thousand years back, far beyond
// what a nanosecond clock can hold.
TEST(ConvertorTest, SpansTruncateTowardZeroAndSaturateBeyondTheIntRange) {
    using engine::DateTimeKind;
    using engine::DateTimeValue;
    // A default-constructed value stands for the date that was never set.
    const DateTimeValue never;
    const DateTimeValue t0{DateTimeValue::UNIX_EPOCH_TICKS, DateTimeKind::Local};
    // A second is 10,000,000 ticks, so 29,990,000 ticks fall just short of three seconds and must
    // come out as 2.
    const DateTimeValue later{t0.TicksValue() + 29'990'000, DateTimeKind::Local}; // 2.999 s
    const DateTimeValue last{DateTimeValue::MAX_TICKS, DateTimeKind::Utc};
    struct Case {
        DateTimeValue from, to;
        std::int32_t seconds;
    };
    // The swapped pair gives -2, not -3, which separates truncation from rounding down. Two
    // thousand years are about 6e10 seconds against an int limit of about 2.1e9, so spans from or
    // to the never-set date must stop at the limit instead of wrapping.
    for (const Case& c : {Case{t0, later, 2}, Case{later, t0, -2}, Case{never, last, INT32_MAX},
                          Case{last, never, INT32_MIN}, Case{never, t0, INT32_MAX}, Case{t0, t0, 0}}) {
        EXPECT_EQ(Convertor::SecondsBetween(c.from, c.to), c.seconds)
            << c.from.TicksValue() << " to " << c.to.TicksValue();
    }
    EXPECT_EQ(Convertor::CalculateTimeSpanToCurrentMomentInSeconds(never), INT32_MAX);
    DateTimeValue now = DateTimeValue::Now();
    DateTimeValue before{now.TicksValue() - 100 * 10'000'000LL, DateTimeKind::Local};
    // The call reads the clock again after Now() was taken, so a second boundary may pass in
    // between; the tolerance of 1 allows for it.
    EXPECT_NEAR(Convertor::CalculateTimeSpanToCurrentMomentInSeconds(before), 100, 1);
}

// Counts how often its half-second routine runs to the end, which shows whether waiting routines
// stand still during a pause.
class Waiter : public engine::Component {
  public:
    int steps = 0;
    engine::Routine Wait() {
        co_await engine::WaitSeconds{0.5f};
        ++steps;
    }
};

// Timer, routine and tween all last 0.5 s, about 30 frames. Five frames run before the pause, 120
// paused frames would be ample to finish them if time went on, and 40 more after the restart
// complete them exactly once.
TEST(SystemPauseTest, PauseHaltsTimersRoutinesAndTweensAndRestartResumesThem) {
    TestEngine engine;
    engine::GameObject& o = engine->CreateObject("Paused");
    auto* waiter = o.AddComponent<Waiter>();
    int timerRuns = 0;
    CoroutineWrapper::Timer timer(
        waiter, [&] { ++timerRuns; }, 0.5f);
    float value = 0;
    engine->Tweens().To([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f, &value, o);
    timer.Start();
    waiter->StartRoutine(waiter->Wait());
    engine.Step(5);
    SystemPause::Pause(engine.Get());
    EXPECT_TRUE(SystemPause::IsPaused());
    // The tween has already moved by now, so the value is kept and compared instead of expecting
    // 0.
    float paused = value;
    engine.Step(120);
    EXPECT_EQ(timerRuns, 0);
    EXPECT_EQ(waiter->steps, 0);
    EXPECT_EQ(value, paused);
    // IsPaused takes no engine, so the paused state is not tied to this one; restarting also keeps
    // it from reaching the tests that run afterwards.
    SystemPause::Restart(engine.Get());
    EXPECT_FALSE(SystemPause::IsPaused());
    EXPECT_EQ(engine->GetTime().TimeScale(), 1);
    engine.Step(40);
    EXPECT_EQ(timerRuns, 1);
    EXPECT_EQ(waiter->steps, 1);
    EXPECT_FLOAT_EQ(value, 1);
}

// The object takes `id` and its collider takes `id + 1`, so callers must space their ids by at
// least two.
nlohmann::json WithCollider(const char* name, int id) {
    return {{"name", name}, {"id", id}, {"components", {{{"type", "SphereCollider"}, {"id", id + 1}}}}};
}

TEST(CollidersTurnerTest, CollidersStayOnWhileAnyCarrierIsInside) {
    TempFolder assets;
    TestEngine engine({{}, 1, assets.Path()});
    RegisterGameTypes(engine->Types());
    // Refs 3, 5 and 7 are the colliders of Wall (2), First (4) and Second (6). Stranger's
    // collider, 9, is left out of the gatherers on purpose.
    nlohmann::json zone = {
        {"name", "Zone"},
        {"id", 20},
        {"components",
         {{{"type", "CollidersTurner"},
           {"fields", {{"_colliders", {{{"ref", 3}}}}, {"_gatherers", {{{"ref", 5}}, {{"ref", 7}}}}}}}}}};
    nlohmann::json objects = {WithCollider("Wall", 2), WithCollider("First", 4), WithCollider("Second", 6),
                              WithCollider("Stranger", 8), zone};
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete when the scene is loaded from it.
    std::ofstream(assets.Path() / "Scene.json")
        << nlohmann::json{{"name", "Turn"}, {"objects", objects}}.dump();
    engine::Scene& scene = *engine->Scenes().LoadSceneFile("Scene.json");
    auto collider = [&](const char* name) -> engine::Collider& {
        return *scene.FindByName(name)->GetComponent<engine::Collider>();
    };
    auto& turner = *scene.FindByName("Zone")->GetComponent<CollidersTurner>();
    engine::Collider& wall = collider("Wall");
    EXPECT_FALSE(wall.Enabled());
    // A collider that is not among the gatherers must not switch the wall on.
    turner.OnTriggerEnter(collider("Stranger"));
    EXPECT_FALSE(wall.Enabled());
    turner.OnTriggerEnter(collider("First"));
    turner.OnTriggerEnter(collider("Second"));
    // One of two carriers leaves. A turner that merely reacted to the latest exit would switch the
    // wall off here, although Second is still inside.
    turner.OnTriggerExit(collider("First"));
    EXPECT_TRUE(wall.Enabled());
    turner.OnTriggerExit(collider("Second"));
    EXPECT_FALSE(wall.Enabled());
}

// Notes the name of the last target instead of walking there, so the tests can read which place
// the queue assigned.
class PlacedMover : public BaseMover {
  public:
    std::string place;
    void MoveToTarget(engine::Transform* target) override { place = target->GetGameObject().Name(); }
};

nlohmann::json Place(const char* name, int id) {
    return {{"name", name}, {"id", id}};
}

// A line of two places; a third mover has no place of its own and waits at the last one.
TEST(BaseQueueTest, MoversTakeThePlacesInOrderAndMoveUpWhenTheFirstLeaves) {
    TempFolder assets;
    TestEngine engine({{}, 1, assets.Path()});
    RegisterGameTypes(engine->Types());
    // The order of the refs is the order of the places: object 2 is the head of the line and
    // object 3 the end.
    nlohmann::json line = {
        {"name", "Line"},
        {"id", 1},
        {"components",
         {{{"type", "Queue.BaseQueue"}, {"fields", {{"_positions", {{{"ref", 2}}, {{"ref", 3}}}}}}}}}};
    nlohmann::json objects = {line, Place("First", 2), Place("Second", 3)};
    std::ofstream(assets.Path() / "Scene.json")
        << nlohmann::json{{"name", "Line"}, {"objects", objects}}.dump();
    engine::Scene& scene = *engine->Scenes().LoadSceneFile("Scene.json");
    auto& queue = *scene.FindByName("Line")->GetComponent<Queue::BaseQueue>();
    std::vector<PlacedMover*> movers;
    for (const char* name : {"a", "b", "c"}) {
        movers.push_back(engine->CreateObject(name).AddComponent<PlacedMover>());
        queue.AddMover(*movers.back());
    }
    // Adding a mover that already waits changes nothing; the count stays 3.
    queue.AddMover(*movers[0]);
    EXPECT_EQ(queue.Count(), 3u);
    EXPECT_EQ(movers[2]->place, "Second");
    // Taking the first mover sends the others up: "b" goes from Second to First, and "c", which
    // shared Second with it, now has that place to itself.
    EXPECT_EQ(queue.GetMover(), movers[0]);
    EXPECT_EQ(movers[1]->place, "First");
    EXPECT_EQ(movers[2]->place, "Second");
    EXPECT_EQ(queue.GetMover(), movers[1]);
    EXPECT_EQ(queue.GetMover(), movers[2]);
    // An empty queue answers with null rather than failing.
    EXPECT_EQ(queue.GetMover(), nullptr);
}

TEST(ButtonActivatorTest, EachClickOfItsButtonRaisesTheEventAndAMissingButtonIsNamed) {
    TempFolder assets;
    TestEngine engine({{}, 1, assets.Path()});
    RegisterGameTypes(engine->Types());
    // The ref is 3, the id of the Button component, not 2, the id of the object that carries it.
    nlohmann::json activator = {
        {"name", "Activator"},
        {"id", 1},
        {"components", {{{"type", "Activator.ButtonActivator"}, {"fields", {{"_button", {{"ref", 3}}}}}}}}};
    nlohmann::json button = {
        {"name", "Button"}, {"id", 2}, {"components", {{{"type", "Button"}, {"id", 3}}}}};
    std::ofstream(assets.Path() / "Scene.json")
        << nlohmann::json{{"name", "Click"}, {"objects", {activator, button}}}.dump();
    engine::Scene& scene = *engine->Scenes().LoadSceneFile("Scene.json");
    auto& buttonActivator = *scene.FindByName("Activator")->GetComponent<Activator::BaseActivator>();
    int activations = 0;
    buttonActivator.ActivatedEvent.Subscribe([&] { ++activations; });
    auto& click = *scene.FindByName("Button")->GetComponent<engine::Button>();
    click.Click();
    click.Click();
    EXPECT_EQ(activations, 2);

    // Added without fields, so `_button` is unset. The failure arrives as a logged exception, not
    // as one thrown into the test, and its text must name both the object and the field.
    engine->CreateObject("Bare").AddComponent<Activator::ButtonActivator>();
    auto exceptions = engine.LogOf(engine::LogKind::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].message.find("'Bare'"), std::string::npos) << exceptions[0].message;
    EXPECT_NE(exceptions[0].message.find("_button"), std::string::npos) << exceptions[0].message;
}

// Keys of the scene file are kept; each frame then adds one key per curve, none while paused.
TEST(MovementGrapghTest, RecordsGroundTrackAndHeadingOncePerMomentOfGameTime) {
    TestEngine engine;
    RegisterGameTypes(engine->Types());
    engine::GameObject& walker = engine->CreateObject("Walker");
    // Seeds the x and z curves with a key at time -1, ahead of the recorded ones, and leaves the
    // heading curve empty.
    auto& graph = AddWithFields<MovementGrapgh>(
        walker, "MovementGrapgh", {{"_xPositionCurve", {{-1, 7}}}, {"_zPositionCurve", {{-1, 8}}}});
    walker.GetTransform().SetPosition({1, 5, 2});
    walker.GetTransform().SetEulerAngles({0, 90, 0});
    engine.Step();
    walker.GetTransform().SetPosition({3, 5, 4});
    engine.Step();
    SystemPause::Pause(engine.Get());
    // Game time stands still during these three frames, so they must add no keys.
    engine.Step(3);
    SystemPause::Restart(engine.Get());

    const auto& x = graph.XPositionCurve().Keys();
    const auto& z = graph.ZPositionCurve().Keys();
    const auto& heading = graph.YRotationCurve().Keys();
    // One seeded key plus two recorded frames make 3; the heading curve has only the two recorded
    // ones. The sizes are asserted because the lines below index into the keys.
    ASSERT_EQ(x.size(), 3u);
    ASSERT_EQ(z.size(), 3u);
    ASSERT_EQ(heading.size(), 2u);
    EXPECT_EQ(x[0].value, 7);
    EXPECT_EQ(z[0].value, 8);
    EXPECT_FLOAT_EQ(x[1].time, TestEngine::FRAME_TIME);
    EXPECT_FLOAT_EQ(x[2].time, 2 * TestEngine::FRAME_TIME);
    EXPECT_FLOAT_EQ(x[1].value, 1);
    EXPECT_FLOAT_EQ(x[2].value, 3);
    EXPECT_FLOAT_EQ(z[2].value, 4);
    EXPECT_NEAR(heading[1].value, 90, 1e-3);
}

} // namespace
