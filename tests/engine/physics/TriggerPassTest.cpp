/*
 * Runs whole engine frames and checks which trigger callbacks arrive, in which order and when none
 * may come. Probes on the objects write each callback to the engine's journal; Run adds a bar
 * after each fixed step and hands over the journal, which the tests compare with the expected
 * lines. Two tables drive the parameterised tests: one ends and restores an overlap in different
 * ways, the other changes one property of a collider or its transform at a time. The single tests
 * cover leaving and returning colliders, report order, and callbacks that deactivate, throw or
 * load a scene. The order in which a test makes its objects matters, since it decides who reports
 * first.
 */
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsSupersetOf;

// Writes every trigger callback of its object to the journal as "label.Enter(other)".
class TriggerProbe : public engine::Component {
  public:
    // The journal is kept by reference and must outlive the probe; the tests pass the one of the
    // engine that holds the object.
    explicit TriggerProbe(Journal& journal) : _journal(journal) {}

    // An optional action for the enter callback, run after the line is written, so the journal
    // shows the callback even if the action throws or deactivates something.
    std::function<void(engine::Collider&)> onEnter;

    void OnTriggerEnter(engine::Collider& other) override {
        Write("Enter", other);
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerStay(engine::Collider& other) override { Write("Stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Write("Exit", other); }

  private:
    // The object that hears the callback comes first and its partner stands in brackets:
    // "A.Enter(B)" is heard by A.
    void Write(const char* what, engine::Collider& other) {
        _journal.Add(GetGameObject().Name() + "." + what + "(" + other.GetGameObject().Name() + ")");
    }

    Journal& _journal;
};

// Objects made at run time take ids -1, -2, -3...: the later one reports first.
// Fixed steps of 0.02 s: one per frame.
constexpr float STEP = 0.02f;

class TriggerPassTest : public ::testing::Test {
  protected:
    // Adds a sphere at its default size, large enough for two of them 0.5 apart to overlap. The
    // position is set after the parent, so it is where the object ends up in the world.
    engine::GameObject& Make(const std::string& name, engine::Vector3 at, bool trigger,
                             engine::Transform* parent = nullptr) {
        engine::GameObject& o = _engine->CreateObject(name, nullptr, parent);
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>()->SetIsTrigger(trigger);
        o.AddComponent<TriggerProbe>(_engine.GetJournal());
        return o;
    }
    // Runs fixed steps, writing "|" after each one.
    std::vector<std::string> Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            // One frame as long as a fixed step, so one trigger pass runs for each bar in the
            // journal.
            _engine.Step(1, STEP);
            _engine.GetJournal().Add("|");
        }
        // Taking the lines empties the journal, so each Run returns only what its own steps wrote.
        // Tests also call it just to discard the lines of their setup.
        return _engine.GetJournal().Take();
    }

    TestEngine _engine;
};

// One way of ending an overlap and restoring it. The expected lines cover four steps: two while
// the objects overlap, one after the end and one after the restore.
struct TriggerRule {
    const char* name;
    bool firstIsTrigger;
    bool secondIsTrigger;
    // Ends the overlap of A and B in one way or another, then brings it back.
    std::function<void(engine::GameObject& a, engine::GameObject& b)> end;
    std::function<void(engine::GameObject& a, engine::GameObject& b)> restore;
    std::vector<std::string> expected;
};

// A stands before B in each pair because the test makes A after B.
const std::vector<std::string> ENTER_STAY_EXIT_ENTER = {"A.Enter(B)", "B.Enter(A)", "|",          "A.Stay(B)",
                                                        "B.Stay(A)",  "|",          "A.Exit(B)",  "B.Exit(A)",
                                                        "|",          "A.Enter(B)", "B.Enter(A)", "|"};
// The third step holds only its bar: the overlap is forgotten without an exit, so the return
// counts as a new enter and not as a stay.
const std::vector<std::string> ENTER_STAY_SILENCE_ENTER = {
    "A.Enter(B)", "B.Enter(A)", "|", "A.Stay(B)", "B.Stay(A)", "|", "|", "A.Enter(B)", "B.Enter(A)", "|"};

// The object A is not needed here; it is a parameter only to fit the signature of the rule's
// actions.
void MoveAway(engine::GameObject&, engine::GameObject& b) {
    b.GetTransform().SetPosition({5, 0, 0});
}
void MoveBack(engine::GameObject&, engine::GameObject& b) {
    b.GetTransform().SetPosition({0.5f, 0, 0});
}

// In the last rule the restore does nothing, because B has been destroyed by then and must not be
// touched. The generic lambdas need the word template before GetComponent, since the type of b is
// not known until they are called.
const TriggerRule TRIGGER_RULES[] = {
    {"a trigger and a plain collider report enter, stay and exit", true, false, MoveAway, MoveBack,
     ENTER_STAY_EXIT_ENTER},
    {"two triggers report as one does", true, true, MoveAway, MoveBack, ENTER_STAY_EXIT_ENTER},
    {"two plain colliders report nothing", false, false, MoveAway, MoveBack, {"|", "|", "|", "|"}},
    {"deactivating an object reports no exit, activating it a fresh enter", true, false,
     [](auto&, auto& b) { b.SetActive(false); }, [](auto&, auto& b) { b.SetActive(true); },
     ENTER_STAY_SILENCE_ENTER},
    {"deactivating the trigger's own object reports no exit either", true, false,
     [](auto& a, auto&) { a.SetActive(false); }, [](auto& a, auto&) { a.SetActive(true); },
     ENTER_STAY_SILENCE_ENTER},
    {"disabling a collider reports no exit, enabling it a fresh enter", true, false,
     [](auto&, auto& b) { b.template GetComponent<engine::Collider>()->SetEnabled(false); },
     [](auto&, auto& b) { b.template GetComponent<engine::Collider>()->SetEnabled(true); },
     ENTER_STAY_SILENCE_ENTER},
    {"destroying an object reports no exit",
     true,
     false,
     [](auto&, auto& b) { b.GetEngine().Destroy(b); },
     [](auto&, auto&) {},
     {"A.Enter(B)", "B.Enter(A)", "|", "A.Stay(B)", "B.Stay(A)", "|", "|", "|"}},
};

// A test name made of a case's name.
template <class Info> std::string CaseName(const Info& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

void PrintTo(const TriggerRule& rule, std::ostream* out) {
    *out << rule.name;
}

// TriggerPassTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class TriggerRuleTest : public TriggerPassTest, public ::testing::WithParamInterface<TriggerRule> {};

TEST_P(TriggerRuleTest, ReportsAsTheRuleSays) {
    const TriggerRule& rule = GetParam();
    // B is made first so that A, with the later id, reports first as the expected lines have it.
    engine::GameObject& b = Make("B", {0.5f, 0, 0}, rule.secondIsTrigger);
    engine::GameObject& a = Make("A", {0, 0, 0}, rule.firstIsTrigger);
    std::vector<std::string> journal = Run(2);
    rule.end(a, b);
    std::vector<std::string> after = Run(1);
    rule.restore(a, b);
    std::vector<std::string> back = Run(1);
    // Each Run returned only its own steps, so the pieces are joined in order to compare all four
    // at once.
    journal.insert(journal.end(), after.begin(), after.end());
    journal.insert(journal.end(), back.begin(), back.end());
    EXPECT_THAT(journal, ElementsAreArray(rule.expected));
}

INSTANTIATE_TEST_SUITE_P(Rules, TriggerRuleTest, ::testing::ValuesIn(TRIGGER_RULES),
                         CaseName<::testing::TestParamInfo<TriggerRule>>);

// The pass takes a shape anew only when something it depends on changed: each way of changing one
// must still bring B to the collider A at the origin and take it away again.
struct MeetingCase {
    const char* name;
    // False only in the case where B itself turns into a trigger and back, so that the pair
    // reports solely while B is one.
    bool aIsTrigger;
    // Where B stands, apart from A, and where an object P stands, B's parent or not.
    engine::Vector3 bAt;
    // Without a value no object P is made, and the case's change must not call P().
    std::optional<engine::Vector3> pAt;
    // When false, P still stands in the scene but B starts without a parent, as the case of the
    // new parent needs.
    bool bUnderP;
    // Gives B its plain collider; a sphere when empty.
    std::function<void(engine::GameObject& b)> shape;
    // Brings B to A, or takes it away.
    std::function<void(engine::GameObject& b, bool meet)> change;
};

// A change is handed only B, so P is looked up by name in B's scene. The result is not checked: P
// must exist.
engine::Transform& P(engine::GameObject& b) {
    return b.GetScene().FindByName("P")->GetTransform();
}
template <class C> C& ColliderOf(engine::GameObject& b) {
    return *b.GetComponent<C>();
}
// Lies along x and starts short, so that growing in height reaches towards A: from x 3, a height
// of 6 brings its end to x 0.
void MakeCapsuleAlongX(engine::GameObject& b) {
    auto* capsule = b.AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(engine::CapsuleCollider::Direction::X);
    capsule->SetHeight(1);
}

// Each change alone makes the two colliders meet or part. For the new parent, B keeps its local x
// of 10 when put under P at -9.5 and so lands at 0.5; without a parent it is back at 10.
const MeetingCase MEETING_CASES[] = {
    {"moving the parent moves its child's collider",
     true,
     {10, 0, 0},
     engine::Vector3{10, 0, 0},
     true,
     {},
     [](auto& b, bool meet) {
         // B stands exactly where P does, so it follows to x 0.5 without its own local position
         // changing.
         P(b).SetPosition({meet ? 0.5f : 10, 0, 0});
     }},
    {"scaling the parent grows its child's collider",
     true,
     {1.5f, 0, 0},
     engine::Vector3{1.5f, 0, 0},
     true,
     {},
     [](auto& b, bool meet) { P(b).SetLocalScale(engine::Vector3::One() * (meet ? 3.0f : 1.0f)); }},
    {"turning the parent swings its child's collider round",
     true,
     {4, 0, 0},
     engine::Vector3{2, 0, 0},
     true,
     {},
     [](auto& b, bool meet) {
         // B stands 2 to the right of P at x 2. Half a turn puts it 2 to the left, at x 0, on top
         // of A.
         P(b).SetRotation(engine::Quaternion::Euler({0, meet ? 180.0f : 0.0f, 0}));
     }},
    {"a new parent carries the collider along",
     true,
     {10, 0, 0},
     engine::Vector3{-9.5f, 0, 0},
     false,
     {},
     [](auto& b, bool meet) { b.GetTransform().SetParent(meet ? &P(b) : nullptr, false); }},
    {"a sphere's radius",
     true,
     {2, 0, 0},
     {},
     false,
     {},
     [](auto& b, bool meet) { ColliderOf<engine::SphereCollider>(b).SetRadius(meet ? 2.0f : 0.5f); }},
    {"a box's size",
     true,
     {2, 0, 0},
     {},
     false,
     [](auto& b) { b.template AddComponent<engine::BoxCollider>(); },
     [](auto& b, bool meet) {
         // Half of 4 reaches from B at x 2 to the centre of A; half of 1 ends at x 1.5.
         ColliderOf<engine::BoxCollider>(b).SetSize({meet ? 4.0f : 1.0f, 1, 1});
     }},
    {"a capsule's height",
     true,
     {3, 0, 0},
     {},
     false,
     MakeCapsuleAlongX,
     [](auto& b, bool meet) { ColliderOf<engine::CapsuleCollider>(b).SetHeight(meet ? 6.0f : 1.0f); }},
    {"a collider's centre",
     true,
     {2, 0, 0},
     {},
     false,
     {},
     [](auto& b, bool meet) {
         // The object stays at x 2 and only the offset changes: -2 puts the sphere on A.
         ColliderOf<engine::SphereCollider>(b).SetCenter({meet ? -2.0f : 0.0f, 0, 0});
     }},
    {"a plain collider made a trigger and plain again",
     false,
     {0.5f, 0, 0},
     {},
     false,
     {},
     [](auto& b, bool meet) { ColliderOf<engine::SphereCollider>(b).SetIsTrigger(meet); }},
    {"a teleport from far away, then beyond every other collider",
     true,
     {1e4f, 0, 1e4f},
     {},
     false,
     {},
     [](auto& b, bool meet) {
         // B starts at 1e4 on x and z, and leaves to a place farther out still and on the other
         // side in x.
         b.GetTransform().SetPosition(meet ? engine::Vector3{0.5f, 0, 0} : engine::Vector3{-1e5f, 0, 3e5f});
     }},
};

void PrintTo(const MeetingCase& c, std::ostream* out) {
    *out << c.name;
}

class MeetingTest : public TriggerPassTest, public ::testing::WithParamInterface<MeetingCase> {};

// The first step, before any change, must be silent. Then the change is made, undone and made
// again, which has to give enter, stay, exit and enter.
TEST_P(MeetingTest, TheShapeFollowsTheChange) {
    const MeetingCase& c = GetParam();
    engine::Transform* p = c.pAt ? &_engine->CreateObject("P").GetTransform() : nullptr;
    if (p) {
        // P is placed before B is put under it; moving it afterwards would carry B away from its
        // starting point.
        p->SetPosition(*c.pAt);
    }
    engine::GameObject& b = _engine->CreateObject("B", nullptr, c.bUnderP ? p : nullptr);
    b.GetTransform().SetPosition(c.bAt);
    // An empty std::function tests as false, so cases that give no shape get a sphere.
    if (c.shape) {
        c.shape(b);
    } else {
        b.AddComponent<engine::SphereCollider>();
    }
    b.AddComponent<TriggerProbe>(_engine.GetJournal());
    // A is made last, so it has the latest id and its line comes before B's.
    Make("A", {0, 0, 0}, c.aIsTrigger);
    std::vector<std::string> journal = Run(1);
    // Makes or undoes the change between two steps, then appends what the following steps report.
    auto then = [&](bool meet, int steps) {
        c.change(b, meet);
        std::vector<std::string> more = Run(steps);
        journal.insert(journal.end(), more.begin(), more.end());
    };
    then(true, 2);
    then(false, 1);
    then(true, 1);
    // The leading bar is the silent first step; the rest is the same sequence as for the trigger
    // rules.
    std::vector<std::string> expected = {"|"};
    expected.insert(expected.end(), ENTER_STAY_EXIT_ENTER.begin(), ENTER_STAY_EXIT_ENTER.end());
    EXPECT_THAT(journal, ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(Changes, MeetingTest, ::testing::ValuesIn(MEETING_CASES),
                         CaseName<::testing::TestParamInfo<MeetingCase>>);

// Leaving takes a collider out of the pass: one moved meanwhile comes back where it is now.
TEST_F(TriggerPassTest, AColliderMovedWhileDisabledComesBackWhereItIsNow) {
    engine::GameObject& b = Make("B", {0.5f, 0, 0}, false);
    Make("A", {0, 0, 0}, true);
    auto& collider = *b.GetComponent<engine::Collider>();
    Run(1);
    collider.SetEnabled(false);
    b.GetTransform().SetPosition({30, 0, 0});
    Run(1);
    collider.SetEnabled(true);
    // Neither a stay nor an exit: the old overlap was dropped when the collider was disabled, and
    // B now stands 30 away.
    EXPECT_THAT(Run(1), ElementsAre("|"));
    // Leaving, moving and returning all happen between two steps, and the next step must still use
    // the new position.
    collider.SetEnabled(false);
    b.GetTransform().SetPosition({0.5f, 0, 0});
    collider.SetEnabled(true);
    EXPECT_THAT(Run(1), ElementsAre("A.Enter(B)", "B.Enter(A)", "|"));
}

// Leaving moves the last collider of the pass into the place of the one that left; it must go on
// reporting as itself.
TEST_F(TriggerPassTest, TheOthersReportOnWhenACollidersLeaveFromTheMiddle) {
    Make("A", {0, 0, 0}, true);
    engine::GameObject& b = Make("B", {0.5f, 0, 0}, false);
    engine::GameObject& c = Make("C", {-0.5f, 0, 0}, false);
    engine::GameObject& d = Make("D", {0, 0, 0.5f}, false);
    Run(1);
    _engine->Destroy(b);
    c.GetComponent<engine::Collider>()->SetEnabled(false);
    // B and C were made between A and D, so both leave from the middle while A and D go on with a
    // stay, not a new enter.
    EXPECT_THAT(Run(1), ElementsAre("D.Stay(A)", "A.Stay(D)", "|"));
    c.GetComponent<engine::Collider>()->SetEnabled(true);
    d.GetTransform().SetPosition({0, 0, 20});
    // Both pairs report in one step. D was made after C, so its pair comes first, and C's return
    // is an enter.
    EXPECT_THAT(Run(1), ElementsAre("D.Exit(A)", "A.Exit(D)", "C.Enter(A)", "A.Enter(C)", "|"));
}

TEST_F(TriggerPassTest, CallbacksReachDisabledComponentsOfTheOwnObjectButNotItsParent) {
    Make("B", {0.5f, 0, 0}, false);
    engine::GameObject& parent = _engine->CreateObject("P");
    parent.AddComponent<TriggerProbe>(_engine.GetJournal());
    engine::GameObject& a = Make("A", {0, 0, 0}, true, &parent.GetTransform());
    // The probe on A still hears its callback though disabled, while the enabled probe on the
    // parent P stays silent.
    a.GetComponent<TriggerProbe>()->SetEnabled(false);
    EXPECT_THAT(Run(1), ElementsAre("A.Enter(B)", "B.Enter(A)", "|"));
}

TEST_F(TriggerPassTest, PairsReportInTheOrderOfTheirObjectsInstanceIds) {
    // Objects made at run time take ids -1, -2, -3...: the later ones come first.
    Make("T", {0, 0, 0}, true);
    // X and Y both touch T but are both plain, so they form no pair with each other. Y, made last,
    // has its pair reported first, and T, made first, comes second in both pairs.
    Make("X", {0.5f, 0, 0}, false);
    Make("Y", {-0.5f, 0, 0}, false);
    EXPECT_THAT(Run(1), ElementsAre("Y.Enter(T)", "T.Enter(Y)", "X.Enter(T)", "T.Enter(X)", "|"));
}

TEST_F(TriggerPassTest, EachColliderOfAnObjectReportsSeparately) {
    Make("B", {0.5f, 0, 0}, false);
    engine::GameObject& a = Make("A", {0, 0, 0}, true);
    // B overlaps the sphere and the box of A, which makes two pairs. Each pair calls both objects,
    // so the single probe on each side writes two lines.
    a.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    EXPECT_THAT(Run(1), ElementsAre("A.Enter(B)", "B.Enter(A)", "A.Enter(B)", "B.Enter(A)", "|"));
}

TEST_F(TriggerPassTest, APartnerDeactivatedByACallbackHearsNothingMoreInThatStep) {
    engine::GameObject& b = Make("B", {0.5f, 0, 0}, false);
    engine::GameObject& a = Make("A", {0, 0, 0}, true);
    // B now has two probes, and neither may write once A's callback has deactivated it. The second
    // step is silent too, since B is no longer in the pass.
    b.AddComponent<TriggerProbe>(_engine.GetJournal());
    a.GetComponent<TriggerProbe>()->onEnter = [&](engine::Collider&) { b.SetActive(false); };
    EXPECT_THAT(Run(2), ElementsAre("A.Enter(B)", "|", "|"));
}

// The load waits for the end of the frame, so the step reports on to the old scene's colliders.
TEST_F(TriggerPassTest, ACallbackThatAsksForANewSceneLetsItsStepReportOnThenTheCollidersGo) {
    // This test needs an engine that knows a scene to load, so it does not use the fixture's.
    TestEngine engine({{"scenes/Other.json"}});
    engine->Scenes().LoadSceneNow(0);
    auto make = [&](const char* name, float x) -> engine::GameObject& {
        engine::GameObject& o = engine->CreateObject(name);
        o.GetTransform().SetPosition({x, 0, 0});
        o.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        o.AddComponent<TriggerProbe>(engine.GetJournal());
        return o;
    };
    make("B", 0.5f);
    make("A", 0).GetComponent<TriggerProbe>()->onEnter = [&](engine::Collider&) {
        // Asks for the scene at index 0 again from inside the pass, while B has not yet heard
        // about its pair.
        engine->Scenes().LoadSceneNow(0);
    };
    engine.Step(1, STEP);
    std::vector<std::string> journal = engine.GetJournal().Take();
    // Loading may write further lines, so only these three must be present, in whatever order.
    EXPECT_THAT(journal, IsSupersetOf({"A.Enter(B)", "B.Enter(A)", "other.OnDestroy"}));
    // The colliders of A and B must have left the physics world along with the old scene.
    EXPECT_EQ(engine->Module<engine::PhysicsWorld>().ColliderCount(), 0u);
}

TEST_F(TriggerPassTest, AnExceptionInACallbackIsLoggedAndTheOthersStillHear) {
    Make("B", {0.5f, 0, 0}, false);
    engine::GameObject& a = Make("A", {0, 0, 0}, true);
    // The probe writes its line before it throws, which is why A's line appears twice below: once
    // from this probe and once from the second one.
    a.GetComponent<TriggerProbe>()->onEnter = [](engine::Collider&) { throw std::runtime_error("boom"); };
    a.AddComponent<TriggerProbe>(_engine.GetJournal());
    EXPECT_THAT(Run(1), ElementsAre("A.Enter(B)", "A.Enter(B)", "B.Enter(A)", "|"));
    auto exceptions = _engine.LogOf(engine::LogKind::Exception);
    // The exception is caught for the one callback that threw, so it is logged once, and A's other
    // probe and B are still called.
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].message, "boom");
    EXPECT_THAT(exceptions[0].origin, ::testing::HasSubstr("OnTriggerEnter"));
}

TEST_F(TriggerPassTest, NothingIsReportedInAFrameWithoutAFixedStep) {
    Make("B", {0.5f, 0, 0}, false);
    Make("A", {0, 0, 0}, true);
    // Half a fixed step is too short for the pass to run. The second frame brings the time to 0.02
    // s, which is one step.
    _engine.Step(1, 0.01f);
    EXPECT_TRUE(_engine.GetJournal().Take().empty());
    _engine.Step(1, 0.01f);
    EXPECT_THAT(_engine.GetJournal().Take(), ElementsAre("A.Enter(B)", "B.Enter(A)"));
}

} // namespace
