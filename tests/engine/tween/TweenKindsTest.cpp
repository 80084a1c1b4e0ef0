/*
 * Runs tweens on transforms and on image, camera and audio components inside a stepped test engine
 * and compares what they write with values worked out by hand. A table pairs a lambda that starts
 * linear tweens with a function that reads one vector back, and one parameterized test checks its
 * rows at 0.5 s and at 1 s. The single tests after it cover punches, curves, component targets,
 * delays, loops, kept tweens, destroyed objects and bad input. Most steps are frames of 0.25 s,
 * which floats hold exactly, so many results can be compared for equality.
 */
#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/media/AudioSource.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using engine::Transform;
using engine::Tween;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenKindsTest : public ::testing::Test {
  protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return _engine->CreateObject(name, nullptr, parent).GetTransform();
    }
    engine::TweenManager& Tweens() { return _engine->Tweens(); }

    // The arrow reaches the engine under test, the dot the harness around it, such as Step and
    // LogOf.
    TestEngine _engine;
};

struct KindCase {
    const char* name;
    // Arranges the transform and starts one linear tween of 1 s on it.
    std::function<void(Transform&)> start;
    // Picks the space or property to compare; it runs once at half time and once at the end.
    std::function<Vector3(const Transform&)> read;
    Vector3 half;
    Vector3 end;
};

Vector3 World(const Transform& t) {
    return t.Position();
}
Vector3 Local(const Transform& t) {
    return t.LocalPosition();
}
Vector3 Scale(const Transform& t) {
    return t.LocalScale();
}
// Turns are compared by where the forward axis points, since the quaternions q and -q stand for
// the same turn.
Vector3 Forward(const Transform& t) {
    return t.Forward();
}

const KindCase KIND_CASES[] = {
    {"world move under a moved parent",
     [](Transform& t) {
         // With the parent at x = 10 the child starts at world (10, 0, 0), so half way to (12, 2,
         // 0) is (11, 1, 0). An end value written as a local position would land at x = 22.
         t.Parent()->SetLocalPosition({10, 0, 0});
         engine::DOMove(t, {12, 2, 0}, 1).SetEase(engine::Ease::Linear);
     },
     World,
     {11, 1, 0},
     {12, 2, 0}},
    {"local move",
     [](Transform& t) {
         engine::DOLocalMove(t, {0, 0, -4}, 1).SetEase(engine::Ease::Linear);
     },
     Local,
     {0, 0, -2},
     {0, 0, -4}},
    {"one axis each, at once",
     [](Transform& t) {
         // Two tweens write the same position in the same frame, so each may touch only its own
         // axis: y goes from 0 to 4 and x from 1 to 3, both passing 2, while z keeps its 3.
         t.SetLocalPosition({1, 0, 3});
         engine::DOLocalMoveY(t, 4, 1).SetEase(engine::Ease::Linear);
         engine::DOLocalMoveX(t, 3, 1).SetEase(engine::Ease::Linear);
     },
     Local,
     {2, 2, 3},
     {3, 4, 3}},
    {"world height only",
     [](Transform& t) {
         // The parent's height makes the child start at world y = 1, so half way to -1 is 0; x and
         // z must keep their 5.
         t.Parent()->SetLocalPosition({0, 1, 0});
         t.SetLocalPosition({5, 0, 5});
         engine::DOMoveY(t, -1, 1).SetEase(engine::Ease::Linear);
     },
     World,
     {5, 0, 5},
     {5, -1, 5}},
    {"jump",
     [](Transform& t) {
         // The straight line is at (2, 0, 0) half way, and a single jump is at its top there,
         // which adds the power 2 to y.
         engine::DOJump(t, {4, 0, 0}, 2, 1, 1).SetEase(engine::Ease::Linear);
     },
     World,
     {2, 2, 0},
     {4, 0, 0}},
    {"jump below the line",
     [](Transform& t) {
         // Half way along the line y is 1, and the negative power bends the arc down by 2, which
         // gives -1.
         engine::DOLocalJump(t, {4, 2, 0}, -2, 1, 1).SetEase(engine::Ease::Linear);
     },
     Local,
     {2, -1, 0},
     {4, 2, 0}},
    {"two jumps land half way",
     [](Transform& t) {
         // Two jumps in 1 s take 0.5 s each, so at half time the first has just landed and adds no
         // height.
         engine::DOJump(t, {4, 0, 0}, 2, 2, 1).SetEase(engine::Ease::Linear);
     },
     World,
     {2, 0, 0},
     {4, 0, 0}},
    {"scale",
     [](Transform& t) {
         engine::DOScale(t, {3, 1, 2}, 1).SetEase(engine::Ease::Linear);
     },
     Scale,
     {2, 1, 1.5f},
     {3, 1, 2}},
    {"uniform scale",
     [](Transform& t) { engine::DOScale(t, 0.0f, 1).SetEase(engine::Ease::Linear); },
     Scale,
     {0.5f, 0.5f, 0.5f},
     {0, 0, 0}},
    {"one punch swings out and back",
     [](Transform& t) {
         // Half of the punch is left at half time: 1 + 0.5 * 1 = 1.5 in x and 1 + 0.5 * 2 = 2 in
         // y. The tween ends on the scale it started from, not on the vector passed in.
         engine::DOPunchScale(t, {1, 2, 0}, 1, 1, 1).SetEase(engine::Ease::Linear);
     },
     Scale,
     {1.5f, 2, 1},
     {1, 1, 1}},
    {"local turn to Euler angles",
     [](Transform& t) {
         // Half way the yaw is 45 degrees, where forward is (sin 45, 0, cos 45).
         engine::DOLocalRotate(t, {0, 90, 0}, 1).SetEase(engine::Ease::Linear);
     },
     Forward,
     {std::sqrt(0.5f), 0, std::sqrt(0.5f)},
     {1, 0, 0}},
    {"world turn under a turned parent",
     [](Transform& t) {
         // The parent's yaw of 90 is the child's world yaw at the start, so the tween passes 135
         // on its way to 180. Taken as a local turn, the same end value would give a world yaw of
         // 270.
         t.Parent()->SetLocalEulerAngles({0, 90, 0});
         engine::DORotateQuaternion(t, engine::Quaternion::Euler({0, 180, 0}), 1)
             .SetEase(engine::Ease::Linear);
     },
     Forward,
     {std::sqrt(0.5f), 0, -std::sqrt(0.5f)},
     {0, 0, -1}},
    {"look at a point",
     [](Transform& t) {
         // The point lies straight behind the start direction, so a half turn either way round
         // would reach it; the expected midpoint pins the way through +x.
         t.SetLocalPosition({1, 0, 1});
         engine::DOLookAt(t, {1, 0, -5}, 1).SetEase(engine::Ease::Linear);
     },
     Forward,
     {1, 0, 0},
     {0, 0, -1}},
    {"blendable turns add up",
     [](Transform& t) {
         // Each tween adds its share to the same rotation: 30 + 15 = 45 degrees at half time, 60 +
         // 30 = 90 at the end. Absolute writes would let one tween undo the other.
         engine::DOBlendableLocalRotateBy(t, {0, 60, 0}, 1).SetEase(engine::Ease::Linear);
         engine::DOBlendableLocalRotateBy(t, {0, 30, 0}, 1).SetEase(engine::Ease::Linear);
     },
     Forward,
     {std::sqrt(0.5f), 0, std::sqrt(0.5f)},
     {1, 0, 0}},
};

class TransformKindTest : public TweenKindsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TransformKindTest, PassesItsLinearMidpointAndEndsOnItsEndValue) {
    const KindCase& c = GetParam();
    // The parent stands at the origin unless a case moves it; the cases that call Parent() need it
    // to exist.
    Transform& t = Make("moved", &Make("parent"));
    c.start(t);
    _engine.Step(2, 0.25f);
    ExpectNear(c.read(t), c.half, 1e-4f);
    _engine.Step(2, 0.25f);
    ExpectNear(c.read(t), c.end);
    // A finished tween must leave the manager by itself, as the cases keep no handle to kill it
    // with.
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransformKindTest, ::testing::ValuesIn(KIND_CASES), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest does not accept spaces or punctuation in test names, so "local move" becomes
    // "localmove"; names must still differ after this. The cast is needed because isalnum is
    // undefined for negative char values.
    std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
    return name;
});

TEST_F(TweenKindsTest, APunchSwingsBeyondItsStartOnlyAsFarAsItsElasticity) {
    const std::pair<float, float> cases[] = {{0, 1}, {1, 0.75f}, {0.5f, 0.875f}};
    for (auto [elasticity, backSwing] : cases) {
        SCOPED_TRACE(elasticity);
        Transform& t = Make("punched");
        engine::DOPunchScale(t, {1, 1, 1}, 1, 2, elasticity).SetEase(engine::Ease::Linear);
        // At 0.75 s the second of two swings is at its widest, on the far side of the start, with
        // a quarter of the punch left. Elasticity scales that side: 1 - 0.25 * 1 = 0.75, 1 - 0.25
        // * 0.5 = 0.875, and 0 gives no back swing.
        _engine.Step(3, 0.25f);
        EXPECT_NEAR(t.LocalScale().x, backSwing, 1e-5f);
        _engine.Step(1, 0.25f);
        EXPECT_EQ(t.LocalScale(), Vector3::One());
    }
}

TEST_F(TweenKindsTest, ACurveEasesTheProgressAndEndsWhereTheCurveEnds) {
    Transform& t = Make("eased");
    // The curve maps progress 0.25 to 0.5 and progress 1 to 2, so the tween from 0 to 1 finishes
    // at 2. Snapping to the end value on completion would give 1.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 2);
    engine::DOLocalMoveX(t, 1, 1).SetEase(curve);
    _engine.Step(1, 0.25f);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-5f);
    _engine.Step(3, 0.25f);
    EXPECT_NEAR(t.LocalPosition().x, 2, 1e-5f);
}

TEST_F(TweenKindsTest, ComponentValuesTweenToTheirEndsAndDieByTheirComponent) {
    engine::GameObject& object = _engine->CreateObject("widgets");
    auto* image = object.AddComponent<engine::Image>();
    auto* camera = object.AddComponent<engine::Camera>();
    auto* audio = object.AddComponent<engine::AudioSource>();
    image->SetFillAmount(0);
    image->DOFillAmount(1, 1).SetEase(engine::Ease::Linear);
    image->DOColor({0, 0, 1, 1}, 1).SetEase(engine::Ease::Linear);
    camera->DOFieldOfView(40, 1).SetEase(engine::Ease::Linear);
    audio->DOFade(0, 1).SetEase(engine::Ease::Linear);
    _engine.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    EXPECT_EQ(image->GetColor(), (engine::Color{0.5f, 0.5f, 1, 1}));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 50);
    EXPECT_FLOAT_EQ(audio->Volume(), 0.5f);
    // The component is the target of its own tweens, so the fill and colour tweens die together,
    // while those of the camera and the audio source on the same object run on.
    EXPECT_EQ(Tweens().KillByTarget(image), 2);
    _engine.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40);
    EXPECT_FLOAT_EQ(audio->Volume(), 0);
    image->DOFade(0, 1);
    _engine->Destroy(object);
    _engine.Step();
    EXPECT_EQ(Tweens().ActiveCount(), 0u) << "a tween of a freed component ran on";
}

// The start value is the one found when the delay is over.
TEST_F(TweenKindsTest, ADelayedTweenStartsAfterItsDelayFromTheValueThen) {
    Transform& t = Make("late");
    // The first two steps use up the delay. Starting from the 4 set meanwhile, half way to 10 is
    // 7; a start value taken at creation would give 5.
    engine::DOLocalMoveX(t, 10, 0.5f).SetDelay(0.5f).SetEase(engine::Ease::Linear);
    _engine.Step(1, 0.25f);
    t.SetLocalPosition({4, 0, 0});
    _engine.Step(1, 0.25f);
    EXPECT_EQ(t.LocalPosition().x, 4);
    _engine.Step(1, 0.25f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 7);
    _engine.Step(1, 0.25f);
    EXPECT_EQ(t.LocalPosition().x, 10);
}

TEST_F(TweenKindsTest, LoopsRestartFromTheStartValueAndCompleteOnceAtTheEndOfTheLast) {
    Transform& t = Make("looped");
    int completions = 0;
    engine::DOLocalMoveX(t, 1, 0.5f).SetEase(engine::Ease::Linear).SetLoops(3).OnComplete([&] {
        ++completions;
    });
    // Three loops of 0.5 s need six steps. Steps 3 and 5 fall in the middle of the second and
    // third loop, so both read 0.5, which also shows that a loop starts from 0 again and not from
    // the 1 it reached.
    _engine.Step(3, 0.25f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
    _engine.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
    EXPECT_EQ(completions, 0);
    _engine.Step(1, 0.25f);
    EXPECT_EQ(t.LocalPosition().x, 1);
    EXPECT_EQ(completions, 1);
    _engine.Step(4, 0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenKindsTest, AnEndlessTweenOfLengthZeroHoldsItsEndAtEveryUpdateAndNeverCompletes) {
    Transform& t = Make("held");
    bool completed = false;
    engine::DOLocalMoveX(t, 3, 0).SetLoops(Tween::INFINITE_LOOPS).OnComplete([&] { completed = true; });
    for (int frame = 0; frame < 5; ++frame) {
        // Resetting the position before each step shows that the end value is written anew in each
        // update.
        t.SetLocalPosition({});
        _engine.Step();
        EXPECT_EQ(t.LocalPosition().x, 3);
    }
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens().ActiveCount(), 1u);
}

// Lengths far below a frame neither divide by zero nor run a loop per elapsed length.
TEST_F(TweenKindsTest, TinyLengthsCompleteAtTheNextUpdate) {
    Transform& once = Make("once");
    Transform& endless = Make("endless");
    engine::DOLocalMoveX(once, 2, 1e-8f);
    // A step of 0.25 s spans about 25 million loops of this length. Where in a loop it ends up
    // depends on rounding, so only a finite value is asked for.
    engine::DOLocalMoveX(endless, 2, 1e-8f).SetLoops(Tween::INFINITE_LOOPS).SetEase(engine::Ease::Linear);
    _engine.Step(1, 0.25f);
    EXPECT_EQ(once.LocalPosition().x, 2);
    EXPECT_TRUE(std::isfinite(endless.LocalPosition().x));
    EXPECT_EQ(Tweens().ActiveCount(), 1u);
}

TEST_F(TweenKindsTest, AKeptTweenStaysAtItsEndAndRestartsFromTheStartValueItFirstTook) {
    Transform& t = Make("kept");
    int completions = 0;
    engine::TweenHandle handle = engine::DOLocalMoveX(t, 1, 0.5f)
                                     .SetEase(engine::Ease::Linear)
                                     .SetAutoKill(false)
                                     .OnComplete([&] { ++completions; })
                                     .Handle();
    _engine.Step(4, 0.25f);
    EXPECT_TRUE(Tweens().IsActive(handle));
    EXPECT_EQ(completions, 1);
    // Moving the object between the runs tells the two possible starts apart: from the remembered
    // 0 the halfway value is 0.5, from 5 it would be 3.
    t.SetLocalPosition({5, 0, 0});
    Tweens().Restart(handle);
    _engine.Step(1, 0.25f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
    _engine.Step(1, 0.25f);
    EXPECT_EQ(completions, 2);
    Tweens().Kill(handle);
    _engine.Step();
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenKindsTest, ADestroyedObjectTakesItsTweensWithItAndNoCallbackRuns) {
    engine::GameObject& doomed = _engine->CreateObject("doomed");
    Transform& survivor = Make("survivor");
    bool called = false;
    engine::DOScale(doomed.GetTransform(), 2.0f, 1).OnComplete([&] { called = true; });
    engine::DOScale(survivor, 2.0f, 1);
    _engine.Step();
    _engine->Destroy(doomed);
    // The survivor reaching its end proves that enough time passed for the destroyed object's
    // tween of equal length to have completed.
    _engine.Step(80);
    EXPECT_FALSE(called);
    EXPECT_EQ(survivor.LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenKindsTest, AJumpWithAPowerThatIsNoNumberMovesWithoutJumpingAndSaysSo) {
    Transform& t = Make("jumper");
    // Used as a height, NaN would spread into the position; instead the move follows the straight
    // line, and a single error names the object.
    engine::DOJump(t, {2, 0, 0}, std::numeric_limits<float>::quiet_NaN(), 1, 1).SetEase(engine::Ease::Linear);
    _engine.Step(2, 0.25f);
    EXPECT_EQ(t.LocalPosition(), (Vector3{1, 0, 0}));
    // An assertion that stops the test, because the next line reads the first entry.
    ASSERT_EQ(_engine.LogOf(engine::LogKind::Error).size(), 1u);
    EXPECT_NE(_engine.LogOf(engine::LogKind::Error)[0].message.find("jumper"), std::string::npos);
}

} // namespace
