#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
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
    explicit TriggerProbe(Journal& journal) : _journal(journal) {}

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
            _engine.Step(1, STEP);
            _engine.GetJournal().Add("|");
        }
        return _engine.GetJournal().Take();
    }

    TestEngine _engine;
};

struct TriggerRule {
    const char* name;
    bool firstIsTrigger;
    bool secondIsTrigger;
    // Ends the overlap of A and B in one way or another, then brings it back.
    std::function<void(engine::GameObject& a, engine::GameObject& b)> end;
    std::function<void(engine::GameObject& a, engine::GameObject& b)> restore;
    std::vector<std::string> expected;
};

const std::vector<std::string> ENTER_STAY_EXIT_ENTER = {"A.Enter(B)", "B.Enter(A)", "|",          "A.Stay(B)",
                                                        "B.Stay(A)",  "|",          "A.Exit(B)",  "B.Exit(A)",
                                                        "|",          "A.Enter(B)", "B.Enter(A)", "|"};
const std::vector<std::string> ENTER_STAY_SILENCE_ENTER = {
    "A.Enter(B)", "B.Enter(A)", "|", "A.Stay(B)", "B.Stay(A)", "|", "|", "A.Enter(B)", "B.Enter(A)", "|"};

void MoveAway(engine::GameObject&, engine::GameObject& b) {
    b.GetTransform().SetPosition({5, 0, 0});
}
void MoveBack(engine::GameObject&, engine::GameObject& b) {
    b.GetTransform().SetPosition({0.5f, 0, 0});
}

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

void PrintTo(const TriggerRule& rule, std::ostream* out) {
    *out << rule.name;
}

class TriggerRuleTest : public TriggerPassTest, public ::testing::WithParamInterface<TriggerRule> {};

TEST_P(TriggerRuleTest, ReportsAsTheRuleSays) {
    const TriggerRule& rule = GetParam();
    engine::GameObject& b = Make("B", {0.5f, 0, 0}, rule.secondIsTrigger);
    engine::GameObject& a = Make("A", {0, 0, 0}, rule.firstIsTrigger);
    std::vector<std::string> journal = Run(2);
    rule.end(a, b);
    std::vector<std::string> after = Run(1);
    rule.restore(a, b);
    std::vector<std::string> back = Run(1);
    journal.insert(journal.end(), after.begin(), after.end());
    journal.insert(journal.end(), back.begin(), back.end());
    EXPECT_THAT(journal, ElementsAreArray(rule.expected));
}

INSTANTIATE_TEST_SUITE_P(Rules, TriggerRuleTest, ::testing::ValuesIn(TRIGGER_RULES), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

TEST_F(TriggerPassTest, CallbacksReachDisabledComponentsOfTheOwnObjectButNotItsParent) {
    Make("B", {0.5f, 0, 0}, false);
    engine::GameObject& parent = _engine->CreateObject("P");
    parent.AddComponent<TriggerProbe>(_engine.GetJournal());
    engine::GameObject& a = Make("A", {0, 0, 0}, true, &parent.GetTransform());
    a.GetComponent<TriggerProbe>()->SetEnabled(false);
    EXPECT_THAT(Run(1), ElementsAre("A.Enter(B)", "B.Enter(A)", "|"));
}

TEST_F(TriggerPassTest, PairsReportInTheOrderOfTheirObjectsInstanceIds) {
    // Objects made at run time take ids -1, -2, -3...: the later ones come first.
    Make("T", {0, 0, 0}, true);
    Make("X", {0.5f, 0, 0}, false);
    Make("Y", {-0.5f, 0, 0}, false);
    EXPECT_THAT(Run(1), ElementsAre("Y.Enter(T)", "T.Enter(Y)", "X.Enter(T)", "T.Enter(X)", "|"));
}

TEST_F(TriggerPassTest, EachColliderOfAnObjectReportsSeparately) {
    Make("B", {0.5f, 0, 0}, false);
    engine::GameObject& a = Make("A", {0, 0, 0}, true);
    a.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    EXPECT_THAT(Run(1), ElementsAre("A.Enter(B)", "B.Enter(A)", "A.Enter(B)", "B.Enter(A)", "|"));
}

TEST_F(TriggerPassTest, APartnerDeactivatedByACallbackHearsNothingMoreInThatStep) {
    engine::GameObject& b = Make("B", {0.5f, 0, 0}, false);
    engine::GameObject& a = Make("A", {0, 0, 0}, true);
    b.AddComponent<TriggerProbe>(_engine.GetJournal());
    a.GetComponent<TriggerProbe>()->onEnter = [&](engine::Collider&) { b.SetActive(false); };
    EXPECT_THAT(Run(2), ElementsAre("A.Enter(B)", "|", "|"));
}

// The load waits for the end of the frame, so the step reports on to the old scene's colliders.
TEST_F(TriggerPassTest, ACallbackThatAsksForANewSceneLetsItsStepReportOnThenTheCollidersGo) {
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
        engine->Scenes().LoadSceneNow(0);
    };
    engine.Step(1, STEP);
    std::vector<std::string> journal = engine.GetJournal().Take();
    EXPECT_THAT(journal, IsSupersetOf({"A.Enter(B)", "B.Enter(A)", "other.OnDestroy"}));
    EXPECT_EQ(engine->Module<engine::PhysicsWorld>().ColliderCount(), 0u);
}

TEST_F(TriggerPassTest, AnExceptionInACallbackIsLoggedAndTheOthersStillHear) {
    Make("B", {0.5f, 0, 0}, false);
    engine::GameObject& a = Make("A", {0, 0, 0}, true);
    a.GetComponent<TriggerProbe>()->onEnter = [](engine::Collider&) { throw std::runtime_error("boom"); };
    a.AddComponent<TriggerProbe>(_engine.GetJournal());
    EXPECT_THAT(Run(1), ElementsAre("A.Enter(B)", "A.Enter(B)", "B.Enter(A)", "|"));
    auto exceptions = _engine.LogOf(engine::LogKind::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].message, "boom");
    EXPECT_THAT(exceptions[0].origin, ::testing::HasSubstr("OnTriggerEnter"));
}

TEST_F(TriggerPassTest, NothingIsReportedInAFrameWithoutAFixedStep) {
    Make("B", {0.5f, 0, 0}, false);
    Make("A", {0, 0, 0}, true);
    _engine.Step(1, 0.01f);
    EXPECT_TRUE(_engine.GetJournal().Take().empty());
    _engine.Step(1, 0.01f);
    EXPECT_THAT(_engine.GetJournal().Take(), ElementsAre("A.Enter(B)", "B.Enter(A)"));
}

} // namespace
