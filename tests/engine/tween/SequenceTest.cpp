/*
 * Checks how a Sequence places tweens, pauses and callbacks on one timeline and how it loops,
 * restarts, ends and dies with its objects. The tests build a sequence, step the engine by a fixed
 * frame length and compare positions with the marks that callbacks leave. A mark carries the frame
 * number, so the lists check both the order and the moment of each call. A sequence has to be put
 * together before its first update, after which adding to it throws.
 */
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Transform;
using ::testing::ElementsAre;

// An eighth of a second: sums of it are exact, so frames land on the timeline's marks.
constexpr float FRAME = 0.125f;

class SequenceTest : public ::testing::Test {
  protected:
    Transform& Make(const char* name) { return _engine->CreateObject(name).GetTransform(); }
    engine::TweenManager& Tweens() { return _engine->Tweens(); }
    engine::Sequence& NewSequence() { return Tweens().CreateSequence(_owner); }
    engine::Tween& MoveX(Transform& t, float x, float duration) {
        // With linear easing a position follows directly from the time passed, so the tests can
        // work it out.
        return engine::DOLocalMoveX(t, x, duration).SetEase(engine::Ease::Linear);
    }
    // Notes "what frame" when called.
    std::function<void()> Mark(std::string what) {
        return
            [this, what] { _marks.push_back(what + " " + std::to_string(_engine->GetTime().FrameCount())); };
    }
    // Taking the marks also clears them, so the next call returns just what came after.
    std::vector<std::string> Take() { return std::exchange(_marks, {}); }
    void Step(int frames = 1) { _engine.Step(frames, FRAME); }

    TestEngine _engine;
    // Holds the sequences; the tests' tweens move other objects.
    engine::GameObject& _owner = _engine->CreateObject("Owner");
    std::vector<std::string> _marks;
};

TEST_F(SequenceTest, PlacesAppendedJoinedAndInsertedStepsOnOneTimeline) {
    Transform& t = Make("t");
    engine::Sequence& sequence = NewSequence();
    // The first move runs from 0 to 0.5 and the joined scale starts with it. The interval ends at
    // 0.75, where the callback sits and the last move begins, which makes 1.25 in all. Insert uses
    // its own start, 0.125, and does not shift what is appended next. Divided by the frame of
    // 0.125, the ends fall on frames 4, 2, 6 and 10.
    sequence.Append(MoveX(t, 1, 0.5f).OnComplete(Mark("a")));
    sequence.Join(engine::DOScale(t, 2.0f, 0.25f).OnComplete(Mark("b")));
    sequence.AppendInterval(0.25f);
    sequence.AppendCallback(Mark("callback"));
    sequence.Insert(0.125f, engine::DOLocalMoveZ(t, 1, 0.125f).OnComplete(Mark("c")));
    sequence.Append(engine::DOLocalMoveY(t, 1, 0.5f).OnComplete(Mark("d")));
    sequence.OnComplete(Mark("sequence"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);
    Step(12);
    EXPECT_THAT(Take(), ElementsAre("b 2", "c 2", "a 4", "callback 6", "d 10", "sequence 10"));
    EXPECT_EQ(t.LocalPosition(), (engine::Vector3{1, 1, 1}));
}

// Frames that fall between two steps still end the first on its exact end before the second
// takes it as its start.
TEST_F(SequenceTest, HandsOverFromOneStepToTheNextOnTheExactEndValue) {
    Transform& t = Make("t");
    engine::Sequence& sequence = NewSequence();
    sequence.Append(MoveX(t, 2, 0.3f)).Append(MoveX(t, 1, 0.3f));
    _engine.Step(2, 0.25f);
    // After 0.5 seconds the second move is 0.2 into its 0.3 and has gone two thirds of the way
    // from 2 to 1, to about 1.33. Its start must be 2, not the 1.67 reached in the frame before.
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 2 + (1 - 2) * ((0.25f + 0.25f - 0.3f) / 0.3f));
    _engine.Step(1, 0.25f);
    EXPECT_EQ(t.LocalPosition().x, 1);
}

// 0.3 + 0.1 rounds to a length from which 0.3 taken away is less than 0.1.
TEST_F(SequenceTest, EndsEachStepExactlyWhereTheSumOfTheTimelineDoesNotRoundBack) {
    Transform& t = Make("t");
    NewSequence().Append(MoveX(t, 1, 0.3f)).Append(MoveX(t, 2, 0.1f).OnComplete(Mark("second")));
    // The cap is raised so that one frame may cover both steps; the second must then take its
    // start and reach its end within that frame.
    _engine->GetTime().SetMaximumDeltaTime(0.4f);
    _engine.Step(1, 0.4f);
    EXPECT_EQ(t.LocalPosition().x, 2);
    EXPECT_THAT(Take(), ElementsAre("second 1"));
}

TEST_F(SequenceTest, LoopsRestartFromTheStartValuesAndRunCallbacksOncePerLoop) {
    Transform& t = Make("t");
    engine::Sequence& sequence = NewSequence();
    sequence.Append(MoveX(t, 1, 0.25f)).AppendCallback(Mark("loop"));
    sequence.SetLoops(3);
    sequence.OnComplete(Mark("done"));
    Step(3);
    // Three frames are one loop of two and half of the next. The value is 0.5 because the second
    // loop starts from 0 again; starting from where the first ended, it would stay at 1.
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
    Step(5);
    EXPECT_THAT(Take(), ElementsAre("loop 2", "loop 4", "loop 6", "done 6"));
}

TEST_F(SequenceTest, AnEndlessSequenceRunsUntilKilled) {
    Transform& t = Make("t");
    engine::Sequence& sequence = NewSequence();
    sequence.Append(MoveX(t, 1, 0.25f)).AppendCallback(Mark("loop"));
    sequence.SetLoops(engine::Tween::INFINITE_LOOPS);
    engine::TweenHandle handle = sequence.Handle();
    Step(200);
    // A loop lasts two frames, so 200 frames run the callback 100 times.
    EXPECT_EQ(Take().size(), 100u);
    Tweens().Kill(handle);
    Step(4);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(SequenceTest, AKeptSequenceRestartsWithTheStartValuesItFirstTook) {
    Transform& t = Make("t");
    engine::Sequence& sequence = NewSequence();
    sequence.Append(MoveX(t, 1, 0.25f)).AppendCallback(Mark("end"));
    sequence.SetAutoKill(false);
    engine::TweenHandle handle = sequence.Handle();
    Step(4);
    EXPECT_TRUE(Tweens().IsActive(handle));
    // The object is moved away to show that Restart does not take a new start. Halfway from the
    // old start, 0, to 1 is 0.5, while from 7 it would be 4.
    t.SetLocalPosition({7, 0, 0});
    Tweens().Restart(handle);
    Step();
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
    Step();
    EXPECT_THAT(Take(), ElementsAre("end 2", "end 6"));
}

TEST_F(SequenceTest, KillsByTargetMissTheTweensInsideKillingAllDoesNot) {
    Transform& t = Make("t");
    NewSequence().Append(MoveX(t, 1, 0.5f));
    // The tween inside does move this object, but it is reached through its sequence, so nothing
    // is killed and the move goes on.
    EXPECT_EQ(Tweens().KillByTarget(&t), 0);
    Step(2);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
    // Killing stops the move where it is; it does not jump to the end value.
    Tweens().KillAll();
    Step(2);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
}

TEST_F(SequenceTest, KilledFromItsOwnCallbackItEndsWhenTheCallbackReturns) {
    engine::Sequence& sequence = NewSequence();
    // The handle is taken first because the callback below keeps a copy of it.
    engine::TweenHandle handle = sequence.Handle();
    sequence.AppendInterval(0.25f);
    sequence.AppendCallback([this, handle, mark = Mark("killer")] {
        mark();
        // The rest of this callback still runs. The next one, due at the same moment, and the
        // completion do not.
        Tweens().Kill(handle);
        _marks.push_back("after the kill");
    });
    sequence.AppendCallback(Mark("later"));
    sequence.OnComplete(Mark("done"));
    Step(4);
    EXPECT_THAT(Take(), ElementsAre("killer 2", "after the kill"));
}

TEST_F(SequenceTest, BelongsToTheObjectsOfAllItsTweens) {
    _engine->Scenes().LoadSceneFile("scenes/Other.json");
    engine::GameObject& kept = _engine->CreateObject("kept");
    _engine->DontDestroyOnLoad(kept);
    engine::GameObject& local = _engine->CreateObject("local");
    engine::GameObject& doomed = _engine->CreateObject("doomed");
    engine::Sequence& mixed = NewSequence();
    mixed.Append(MoveX(kept.GetTransform(), 1, 1))
        .Join(MoveX(local.GetTransform(), 1, 1))
        .OnComplete(Mark("mixed"));
    // The move of the doomed object would not begin until one second in, yet destroying the object
    // after one frame ends the whole sequence and leaves the other two.
    NewSequence().Append(MoveX(kept.GetTransform(), 2, 1)).Append(MoveX(doomed.GetTransform(), 1, 1));
    engine::Sequence& keptOnly = NewSequence();
    keptOnly.Append(engine::DOScale(kept.GetTransform(), 3.0f, 1)).OnComplete(Mark("kept"));
    Step();
    _engine->Destroy(doomed);
    Step();
    EXPECT_EQ(Tweens().ActiveCount(), 2u);
    // Loading the scene removes the local object and with it the mixed sequence, which does not
    // count as completed. The one that uses just the kept object runs on and ends after its eight
    // frames.
    _engine->Scenes().LoadSceneFile("scenes/Other.json");
    Step(10);
    EXPECT_THAT(Take(), ElementsAre("kept 8"));
}

TEST_F(SequenceTest, TakesTweensOnlyBeforeItsFirstUpdate) {
    Transform& t = Make("t");
    engine::Tween& running = MoveX(t, 1, 1);
    Step();
    // A tween that has been updated by itself can no longer join a sequence.
    EXPECT_THROW(NewSequence().Append(running), std::logic_error);
    engine::Sequence& started = NewSequence();
    started.AppendInterval(1);
    Step();
    EXPECT_THROW(started.Append(MoveX(t, 2, 1)), std::logic_error);
    EXPECT_THROW(started.AppendCallback([] {}), std::logic_error);
}

TEST_F(SequenceTest, ATimeScaleOfZeroHaltsItAndARealTimeOneRunsOn) {
    Transform& scaled = Make("scaled");
    Transform& real = Make("real");
    NewSequence().AppendInterval(0.25f).Append(MoveX(scaled, 1, 0.25f));
    // Real time is set on the sequence and holds for the interval and the move inside it. Four
    // frames make up its half second.
    NewSequence().AppendInterval(0.25f).Append(MoveX(real, 1, 0.25f)).SetRealTime();
    _engine->GetTime().SetTimeScale(0);
    Step(4);
    EXPECT_EQ(scaled.LocalPosition().x, 0);
    EXPECT_EQ(real.LocalPosition().x, 1);
}

TEST_F(SequenceTest, AnEndlessSequenceOfLengthZeroAppliesItsEndsAtEveryUpdate) {
    Transform& t = Make("t");
    engine::Sequence& sequence = NewSequence();
    sequence.Append(MoveX(t, 3, 0)).AppendCallback(Mark("call"));
    sequence.SetLoops(engine::Tween::INFINITE_LOOPS).OnComplete(Mark("done"));
    for (int frame = 0; frame < 3; ++frame) {
        // The position is reset before each frame, so finding 3 again shows that the end value was
        // applied anew. A loop without length uses up no time, so an update makes one pass and
        // stops, and the sequence never completes.
        t.SetLocalPosition({});
        Step();
        EXPECT_EQ(t.LocalPosition().x, 3);
    }
    EXPECT_THAT(Take(), ElementsAre("call 1", "call 2", "call 3"));
}

} // namespace
