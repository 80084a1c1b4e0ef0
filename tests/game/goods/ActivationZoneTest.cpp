#include "game/goods/zones/ActivationZone.h"
#include "WalkFixture.h"
#include "engine/ui/Image.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "game/goods/zones/ITriggerActivator.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The zone has no position of its own in the scene and so lies at the origin; its box reaches 1 m
// to either side.
constexpr engine::Vector3 INSIDE{0, 0, 0};
constexpr engine::Vector3 OUTSIDE{20, 0, 0};

// Something that works in trigger zones, writing "name.EnableActivator" and "name.DisableActivator"
// to the test's journal.
class TestActivator : public engine::Component, public ITriggerActivator {
  public:
    float Priority() const override { return _priority; }
    void SetPriority(float priority) override { _priority = priority; }
    void EnableActivator() override { Write("EnableActivator"); }
    void DisableActivator() override { Write("DisableActivator"); }

    // Lets the scene file set the priority, which decides how fast the activator fills a zone.
    static void Describe(engine::TypeBuilder<TestActivator>& t) {
        t.Field("_priority", &TestActivator::_priority);
    }

  private:
    // Goes through the recorder's static journal, so it needs a test engine whose journal is in
    // place.
    void Write(const char* what) { Recorder::s_journal->Add(GetGameObject().Name() + "." + what); }

    float _priority = 1;
};

// An animation that writes "name.Play" and "name.Stop".
class TestAnimation : public BaseProceduralAnimation {
  public:
    void Play() override { Recorder::s_journal->Add(GetGameObject().Name() + ".Play"); }
    void Stop() override { Recorder::s_journal->Add(GetGameObject().Name() + ".Stop"); }
};

// A hidden zone of `type` (2 m box, 1 s to fill) with its fill image, standing point and a glow
// animation, and three activators waiting outside: "A" and "B" of priority 1, "Idle" of priority 0.
// The zone is offered at the start. Every frame is one fixed step (0.02 s), so an activator moved
// in a frame is reported in the next one.
class ActivationZoneTest : public WalkFixture {
  protected:
    static constexpr float FIXED_FRAME = 0.02f;

    // The scene text names these types, so they are registered before a test can call Load.
    ActivationZoneTest() {
        _engine->Types().Register<TestActivator>("TestActivator");
        _engine->Types().Register<TestAnimation>("TestAnimation");
    }

    // Can be called repeatedly in one test; `_zone` is pointed at the new scene's zone each time.
    // A plain TriggerActivationZone gets only the duration, while the fill image, animation and
    // standing point belong to ActivationZone.
    void Load(const std::string& type = "ActivationZone", bool withStandingPoint = true) {
        nlohmann::json fields = {{"_durationToActivate", 1}};
        if (type == "ActivationZone") {
            fields["_fillImage"] = {{"ref", 11}};
            fields["_animations"] = {{{"ref", 31}}};
            if (withStandingPoint) {
                fields["_usagePosition"] = {{"ref", 20}};
            }
        }
        LoadText({{"name", "Zones"},
                  {"objects",
                   {{{"name", "Zone"},
                     {"id", 1},
                     {"active", false},
                     {"components",
                      {{{"type", "BoxCollider"}, {"fields", {{"_isTrigger", true}, {"_size", {2, 2, 2}}}}},
                       {{"type", type}, {"fields", fields}}}}},
                    {{"name", "Fill"}, {"id", 10}, {"components", {{{"type", "Image"}, {"id", 11}}}}},
                    {{"name", "Stand"}, {"id", 20}, {"position", {0, 0, -1.5}}},
                    {{"name", "Glow"}, {"id", 30}, {"components", {{{"type", "TestAnimation"}, {"id", 31}}}}},
                    Activator("A", 40, 1, {20, 0, 0}),
                    Activator("B", 42, 1, {20, 0, 5}),
                    Activator("Idle", 44, 0, {20, 0, 10})}}});
        _zone = &Get<TriggerActivationZone>("Zone");
        Watch();
        // The zone is loaded inactive and is offered only now, after the handlers are subscribed.
        _zone->Enable();
        Step();
        // Drops what the start wrote, so that tests begin with an empty journal.
        Journal();
    }
    void Step(int frames = 1) { _engine.Step(frames, FIXED_FRAME); }
    // Writes "Zone.Enabled", "Zone.Entering", "Zone.Leaving", "Zone.Activating" and "Zone.Disabled"
    // to the journal as the zone raises them.
    void Watch() {
        // Makes a handler that holds its own copy of the text, because `what` is gone by the time
        // the event is raised.
        auto write = [this](std::string what) {
            return [this, what](BaseActivationZone&) { _engine.GetJournal().Add("Zone." + what); };
        };
        _zone->EnabledActivationZoneEvent.Subscribe(write("Enabled"));
        _zone->EnteringPlaceEvent.Subscribe(write("Entering"));
        _zone->LeavingEvent.Subscribe(write("Leaving"));
        _zone->ActivatingEvent.Subscribe(write("Activating"));
        _zone->DisabledActivationZoneEvent.Subscribe(write("Disabled"));
    }
    std::vector<std::string> Journal() { return _engine.GetJournal().Take(); }
    // An activator of this priority with a small sphere, standing at `at`.
    static nlohmann::json Activator(const std::string& name, int id, float priority, engine::Vector3 at) {
        return {{"name", name},
                {"id", id},
                {"position", {at.x, at.y, at.z}},
                {"components",
                 {{{"type", "SphereCollider"}, {"fields", {{"_radius", 0.25}}}},
                  {{"type", "TestActivator"}, {"fields", {{"_priority", priority}}}}}}};
    }
    // Throws std::bad_cast if the loaded zone is a plain TriggerActivationZone; tests that load
    // both types use `_zone` instead.
    ActivationZone& Zone() { return dynamic_cast<ActivationZone&>(*_zone); }
    float Fill() { return Get<engine::Image>("Fill").FillAmount(); }
    TestActivator& Activator(const std::string& name) { return Get<TestActivator>(name); }
    // Only moves the object. The zone learns of it when a frame is stepped.
    void Enter(const std::string& name) { Object(name).GetTransform().SetPosition(INSIDE); }
    void Leave(const std::string& name) { Object(name).GetTransform().SetPosition(OUTSIDE); }
    // The frames it takes the zone to activate, or -1 if it does not within 200.
    int FramesToActivation() {
        // Looks before it steps, so a zone that is already activated gives 0.
        for (int frames = 0; frames <= 200; ++frames) {
            if (_zone->IsActivated()) {
                return frames;
            }
            Step();
        }
        return -1;
    }

    TriggerActivationZone* _zone = nullptr;
};

struct FillCase {
    const char* name;
    std::vector<const char*> standing;
    float fillAfter20Frames;
};

// Twenty frames are 0.4 s of a 1 s duration. A sum of 1 fills 0.4, a sum of 2 fills 0.8, and
// priority 0 adds nothing.
const FillCase FILL_CASES[] = {
    {"one activator of priority 1", {"A"}, 0.4f},
    {"two of priority 1 fill twice as fast", {"A", "B"}, 0.8f},
    {"priority 0 occupies without filling", {"Idle"}, 0},
    {"priority 0 adds nothing to another's fill", {"A", "Idle"}, 0.4f},
};

TEST_F(ActivationZoneTest, TheFillGrowsWithTheSumOfThePrioritiesStandingInIt) {
    for (const FillCase& c : FILL_CASES) {
        Load();
        for (const char* name : c.standing) {
            Enter(name);
        }
        // This frame reports the entry and adds no fill yet, so the twenty frames below count in
        // full.
        Step();
        EXPECT_TRUE(Zone().IsEntered()) << c.name;
        Step(20);
        EXPECT_NEAR(Fill(), c.fillAfter20Frames, 1e-4f) << c.name;
        EXPECT_FALSE(Zone().IsActivated()) << c.name;
    }
}

struct ReentryCase {
    const char* name;
    bool offeredAgain;
    float fillOnReentry;
    int framesToActivation;
};

// From 0.6, the remaining 0.4 s take 20 frames; from 0, the whole second takes 50.
const ReentryCase REENTRY_CASES[] = {
    {"re-entered, it goes on from 60 %", false, 0.6f, 20},
    {"offered again, it starts from 0", true, 0, 50},
};

TEST_F(ActivationZoneTest, AZoneLeftPartFilledKeepsItsFillUntilOfferedAgain) {
    for (const ReentryCase& c : REENTRY_CASES) {
        Load();
        Enter("A");
        // One frame for the entry and 30 of filling: 30 * 0.02 s = 0.6.
        Step(31);
        Leave("A");
        // Staying away for 0.8 s must neither drain the fill nor add to it.
        Step(40);
        EXPECT_NEAR(Fill(), 0.6f, 1e-4f) << c.name;
        EXPECT_FALSE(Zone().IsEntered()) << c.name;
        if (c.offeredAgain) {
            Zone().Enable();
        }
        Enter("A");
        Step();
        EXPECT_NEAR(Fill(), c.fillOnReentry, 1e-4f) << c.name;
        // One frame of slack covers the rounding in the summed frame times.
        EXPECT_NEAR(FramesToActivation(), c.framesToActivation, 1) << c.name;
    }
}

TEST_F(ActivationZoneTest, OccupiedFromTheFirstEntryToTheLastLeave) {
    Load();
    Enter("A");
    Enter("B");
    Step();
    // Two activators arrive in the same frame, yet the zone announces the entry and starts its
    // animation once, before either activator is enabled.
    EXPECT_THAT(Journal(),
                ElementsAre("Zone.Entering", "Glow.Play", "A.EnableActivator", "B.EnableActivator"));
    Step(10);
    Leave("A");
    Step();
    // Ten frames of filling wrote nothing, and the first one to go is only released itself; the
    // zone stays entered for "B".
    EXPECT_THAT(Journal(), ElementsAre("A.DisableActivator"));
    EXPECT_TRUE(Zone().IsEntered());
    Leave("B");
    Step();
    // On the last leave the activator is released first, and only then does the zone announce it
    // and stop the animation.
    EXPECT_THAT(Journal(), ElementsAre("B.DisableActivator", "Zone.Leaving", "Glow.Stop"));
    EXPECT_FALSE(Zone().IsEntered());
    EXPECT_THAT(Zone().Activators(), IsEmpty());
    float left = Fill();
    Step(30);
    EXPECT_FLOAT_EQ(Fill(), left);
}

struct ActivationCase {
    const char* type;
    std::vector<const char*> journal;
};

// Both types hide, release and announce in the same order. ActivationZone then also raises Leaving
// and stops its animation, so a listener to Activating hears it before Leaving.
const ActivationCase ACTIVATION_CASES[] = {
    {"TriggerActivationZone", {"Zone.Disabled", "A.DisableActivator", "Zone.Activating"}},
    {"ActivationZone",
     {"Zone.Disabled", "A.DisableActivator", "Zone.Activating", "Zone.Leaving", "Glow.Stop"}},
};

TEST_F(ActivationZoneTest, ActivatingHidesTheZoneAndLetsItsActivatorsGoBeforeAnnouncingIt) {
    for (const ActivationCase& c : ACTIVATION_CASES) {
        Load(c.type);
        Enter("A");
        Step();
        // Throws away the entries written on arrival, leaving the journal to Activate alone.
        Journal();
        _zone->Activate();
        EXPECT_THAT(Journal(), ElementsAreArray(c.journal)) << c.type;
        EXPECT_TRUE(_zone->IsActivated()) << c.type;
        EXPECT_FALSE(_zone->IsEnabled()) << c.type;
        EXPECT_FALSE(_zone->IsEntered()) << c.type;
        EXPECT_FALSE(_zone->GetGameObject().ActiveSelf()) << c.type;
        EXPECT_THAT(_zone->Activators(), IsEmpty()) << c.type;
    }
}

TEST_F(ActivationZoneTest, AFullZoneFiresOnceAndAgainOnlyAfterItIsOfferedAgain) {
    Load();
    int activations = 0;
    Zone().ActivatingEvent.Subscribe([&](BaseActivationZone&) { ++activations; });
    Enter("A");
    Step();
    EXPECT_NEAR(FramesToActivation(), 50, 1);
    // "A" stays inside for two more full durations, and the zone must not fire again by itself.
    Step(100);
    EXPECT_EQ(activations, 1);
    // Offering the zone again clears the activated state and the fill. The count below is 51
    // rather than 50 because one frame goes to finding "A" again.
    Zone().Enable();
    EXPECT_TRUE(Zone().IsEnabled());
    EXPECT_FALSE(Zone().IsActivated());
    EXPECT_FLOAT_EQ(Fill(), 0);
    // "A" never left: the shown zone finds it inside again.
    EXPECT_NEAR(FramesToActivation(), 51, 1);
    EXPECT_EQ(activations, 2);
}

TEST_F(ActivationZoneTest, APriorityChangedWhileInsideLeavesNoRemainderForTheNextActivator) {
    Load();
    Enter("A");
    Step();
    // A running total that added 1 on entry and took off 2 on leaving would be left at -1, and "B"
    // with its priority of 1 would then fill nothing.
    Activator("A").SetPriority(2);
    Leave("A");
    Step();
    float left = Fill();
    Enter("B");
    Step(21);
    // Measured from what "A" left behind. Of the 21 frames one reports the entry and 20 fill,
    // giving 0.4.
    EXPECT_NEAR(Fill() - left, 0.4f, 1e-4f);
}

// A character that works on the zone without a trigger lets go of it after the zone has already
// let go of everyone.
TEST_F(ActivationZoneTest, RemovingAnActivatorTheZoneAlreadyReleasedChangesNothing) {
    Load();
    // Appended directly while standing outside the box, so no trigger takes part in this test.
    Zone().AppendActivator(Activator("A"));
    ASSERT_NEAR(FramesToActivation(), 50, 1);
    Journal();
    // Activation has already released "A"; this must not disable it a second time or raise
    // Leaving.
    Zone().RemoveActivator(Activator("A"));
    EXPECT_THAT(Journal(), IsEmpty());
    Zone().Enable();
    Zone().AppendActivator(Activator("B"));
    // "B" alone needs the usual 50 frames, which shows that nothing of "A" is left in the sum.
    EXPECT_NEAR(FramesToActivation(), 50, 1);
}

TEST_F(ActivationZoneTest, CharactersWorkAtTheStandingPointOrWhereTheZoneLies) {
    Load();
    // Compares addresses: the zone hands out the standing point's own transform, so whoever holds
    // it sees the point move.
    EXPECT_EQ(&Zone().Position(), &Object("Stand").GetTransform());
    Load("ActivationZone", false);
    EXPECT_EQ(&Zone().Position(), &Zone().GetTransform());
}

} // namespace
