/*
 * Checks the tween manager through float tweens that read and write plain variables by way of
 * getter and setter lambdas. The fixture's To starts a tween of its own value, a test steps the
 * engine by a set number of frames, then reads the value, the completion flags or the journal.
 * Covered are landing on the end value, easing, the frame a tween first moves in, kills, the link
 * between a tween and its owner object, real time, and the order of tweens and routines within a
 * frame.
 */
#include "engine/tween/TweenManager.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// The parameters are taken by value because a coroutine keeps its own copies of them across the
// wait; a reference could outlive what it refers to.
engine::Routine CallAfter(float seconds, std::function<void()> call) {
    co_await engine::WaitSeconds{seconds};
    call();
}

class TweenTest : public ::testing::Test {
  protected:
    // Returns the tween itself so that a test can chain its settings. The lambdas reach _value
    // through this, so the fixture has to outlive the tween.
    engine::FloatTween& To(float end, float duration, const void* target = nullptr) {
        return _engine->Tweens().To([this] { return _value; }, [this](float v) { _value = v; }, end, duration,
                                    target, _owner);
    }
    void Write(std::string entry) { _engine.GetJournal().Add(std::move(entry)); }
    std::string Frame() { return std::to_string(_engine->GetTime().FrameCount()); }

    TestEngine _engine;
    // Initialized through _engine, so it must be declared after it. It is created before a test
    // loads a scene, which the teardown test relies on.
    engine::GameObject& _owner = _engine->CreateObject("Owner");
    float _value = 0;
};

// Tweens between values whose difference does not round back: the last update still lands exactly
// on the end value, once, and completes the tween.
TEST_F(TweenTest, EndsExactlyOnItsEndValueAndCompletesOnce) {
    const std::pair<float, float> ranges[] = {{0, 1}, {3, 0.1f}, {0.3f, 0.1f}, {-2.5f, 100}, {7, 0.2f}};
    for (auto [start, end] : ranges) {
        SCOPED_TRACE(testing::Message() << start << " to " << end);
        _value = start;
        int completions = 0;
        engine::TweenHandle handle;
        // Add is used instead of To because it also fills in a handle, which is needed to ask
        // afterwards whether the tween is still active.
        _engine->Tweens()
            .Add(std::make_unique<engine::FloatTween>(
                     [this] { return _value; }, [this](float v) { _value = v; }, end, 0.5f, nullptr, _owner),
                 &handle)
            .OnComplete([&] { ++completions; });
        _engine.Step(40);
        EXPECT_EQ(_value, end);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(_engine->Tweens().IsActive(handle));
    }
}

TEST_F(TweenTest, EasesTheProgressOutQuadraticallyUnlessToldOtherwise) {
    struct Case {
        const char* name;
        std::function<void(engine::Tween&)> set;
        float midpoint;
    };
    // At progress 0.5 the default gives 1 - 0.5 * 0.5 = 0.75 and InQuad 0.5 * 0.5 = 0.25; the
    // other two pass through 0.5. These fractions are exact in binary, so equality holds.
    const Case cases[] = {{"default", [](engine::Tween&) {}, 0.75f},
                          {"Linear", [](engine::Tween& t) { t.SetEase(engine::Ease::Linear); }, 0.5f},
                          {"InQuad", [](engine::Tween& t) { t.SetEase(engine::Ease::InQuad); }, 0.25f},
                          {"InOutQuad", [](engine::Tween& t) { t.SetEase(engine::Ease::InOutQuad); }, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _value = 0;
        c.set(To(1, 1));
        _engine.Step(2, 0.25f);
        EXPECT_EQ(_value, c.midpoint);
        // The tween is only half done here; left alive, it would go on writing _value during the
        // next case.
        _engine->Tweens().KillAll();
    }
}

// Started during a frame, a tween first moves in the next one, from the value it finds there.
TEST_F(TweenTest, CountsItsTimeFromTheFrameAfterItStartedAndStartsFromTheValueThen) {
    Recorder& starter = _engine.AddRecorder("starter");
    starter.On("Update", [&] {
        // Without this check each Update would start a further tween.
        if (_engine->GetTime().FrameCount() == 1) {
            To(10, 0.5f).SetEase(engine::Ease::Linear);
        }
    });
    _engine.Step(1, 0.25f);
    EXPECT_EQ(_value, 0.0f);
    // Set between the frames, this becomes the start value: half way from 2 to 10 is 6, whereas a
    // start at 0 would give 5.
    _value = 2;
    _engine.Step(1, 0.25f);
    EXPECT_EQ(_value, 6.0f);
    _engine.Step(1, 0.25f);
    EXPECT_EQ(_value, 10.0f);
    EXPECT_EQ(_engine->Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ALengthOfZeroCompletesAtTheFirstUpdate) {
    bool completed = false;
    To(4, 0).OnComplete([&] { completed = true; });
    // Starting the tween must neither write the value nor call back, even with no time to wait;
    // both happen in the next step.
    EXPECT_EQ(_value, 0.0f);
    EXPECT_FALSE(completed);
    _engine.Step();
    EXPECT_EQ(_value, 4.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, AKilledTweenStopsWhereItIsWithoutItsCallback) {
    struct Case {
        const char* name;
        std::function<void(engine::TweenManager&, engine::TweenHandle, const void* target)> kill;
    };
    const Case cases[] = {
        {"handle", [](engine::TweenManager& m, engine::TweenHandle h, const void*) { m.Kill(h); }},
        {"target", [](engine::TweenManager& m, engine::TweenHandle, const void* t) { m.KillByTarget(t); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the address counts, as the key that KillByTarget compares.
        int target = 0;
        float other = 0;
        bool completed = false;
        _value = 0;
        engine::TweenHandle handle;
        _engine->Tweens()
            .Add(std::make_unique<engine::FloatTween>(
                     [this] { return _value; }, [this](float v) { _value = v; }, 1, 0.5f, &target, _owner),
                 &handle)
            .OnComplete([&] { completed = true; });
        // A second tween with its own target must survive the kill; five steps of 0.25 s are more
        // than its 0.5 s.
        _engine->Tweens().To([&] { return other; }, [&](float v) { other = v; }, 1, 0.5f, &other, _owner);
        _engine.Step(1, 0.25f);
        float reached = _value;
        c.kill(_engine->Tweens(), handle, &target);
        _engine.Step(4, 0.25f);
        EXPECT_EQ(_value, reached);
        EXPECT_FALSE(completed);
        EXPECT_EQ(other, 1.0f) << "a tween of another target was killed too";
    }
}

// Nothing ties a tween to a scene but its owner, so no tween may be made without one.
template <class M>
concept SequenceWithoutOwner = requires(M& m) {
    // A requires expression is checked for validity and not run. Since m has a template
    // parameter's type, a call that does not fit makes the concept false instead of stopping the
    // build.
    m.CreateSequence();
};
template <class M>
concept ValueTweenWithoutOwner = requires(M& m, std::function<float()> get, std::function<void(float)> set) {
    m.To(get, set, 1.0f, 1.0f, nullptr);
};
static_assert(!SequenceWithoutOwner<engine::TweenManager>);
static_assert(!ValueTweenWithoutOwner<engine::TweenManager>);

TEST_F(TweenTest, ASceneTeardownKillsTheTweensAndSequencesItsObjectsOwn) {
    // Loaded first so that the holder belongs to a scene, which the second load then tears down.
    _engine->Scenes().LoadSceneFile("scenes/Other.json");
    engine::GameObject& holder = _engine->CreateObject("holder");
    std::vector<std::string> called;
    // Same length as the holder's tween but owned by the fixture's object; its callback shows that
    // the steps below last long enough for the others to have fired.
    To(1, 1, nullptr).OnComplete([&] { called.push_back("kept tween"); });
    _engine->Tweens()
        .To([this] { return _value; }, [this](float v) { _value = v; }, 1, 1, nullptr, holder)
        .OnComplete([&] { called.push_back("tween"); });
    _engine->Tweens().CreateSequence(holder).AppendInterval(1).AppendCallback(
        [&] { called.push_back("sequence"); });
    _engine.Step();
    _engine->Scenes().LoadSceneFile("scenes/Other.json");
    _engine.Step(120);
    EXPECT_THAT(called, ElementsAre("kept tween")) << "the fixture's owner outlives the scene";
    EXPECT_EQ(_engine->Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ARealTimeTweenRunsUnderATimeScaleOfZero) {
    float scaled = 0;
    _engine->Tweens().To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 0.5f, &scaled, _owner);
    // Two steps of 0.25 s make up the full 0.5 s in real time, while the scaled tween beside it
    // gets no time at all.
    To(1, 0.5f).SetRealTime();
    _engine->GetTime().SetTimeScale(0);
    _engine.Step(2, 0.25f);
    EXPECT_EQ(_value, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
}

TEST_F(TweenTest, ATweenAndARoutineWaitOfEqualLengthEndInTheSameFrameTweenFirst) {
    Recorder& owner = _engine.AddRecorder("owner");
    // Uses up frame 1, so the waits of 0.3 s cover frames 2, 3 and 4 at 0.1 s each. Tween and
    // routine must add up time alike, or rounding could end them a frame apart.
    _engine.Step();
    To(1, 0.3f).OnComplete([this] { Write("tween " + Frame()); });
    owner.StartRoutine(CallAfter(0.3f, [this] { Write("routine " + Frame()); }));
    // Empties the journal so that the comparison sees just the entries of the five steps.
    _engine.GetJournal().Take();
    _engine.Step(5, 0.1f);
    EXPECT_THAT(_engine.GetJournal().Take(), ElementsAre("tween 4", "routine 4"));
}

} // namespace
