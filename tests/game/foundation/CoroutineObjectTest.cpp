/*
 * Checks that a routine handle stops reading as running however its run ends: by destroying the
 * handle, by destroying the owner component's object, or by an exception in the routine. The
 * handle is given an owner and a function that makes the routine; Start begins the run and the
 * engine's frames carry it on. A shared step counter shows whether a run is still going.
 */
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using CoroutineWrapper::CoroutineObject;

class Owner : public engine::Component {};

class CoroutineObjectTest : public ::testing::Test {
  protected:
    TestEngine _engine;
    Owner* _owner = _engine->CreateObject("owner").AddComponent<Owner>();
    int _steps = 0;
};

// A run that counts its frames into the test for ever.
engine::Routine Count(int& steps) {
    // Nothing ends this loop from inside, so a count that stands still shows that the run was
    // stopped. The routine keeps a reference, so the counter must outlive the run.
    for (;;) {
        ++steps;
        co_await engine::NextFrame{};
    }
}

TEST_F(CoroutineObjectTest, DestroyingTheHolderEndsItsRun) {
    auto holder = std::make_unique<CoroutineObject>(_owner, [this] { return Count(_steps); });
    holder->Start();
    // Start has already run the first step, so two frames take the count from 1 to 3.
    _engine.Step(2);
    holder.reset();
    EXPECT_EQ(_engine->Routines().RunningCount(), 0u);
    _engine.Step(3);
    EXPECT_EQ(_steps, 3);
}

// The owner's object is freed at the end of the frame while the holder, elsewhere, still keeps the
// handle of the run that ended with it.
TEST_F(CoroutineObjectTest, AHolderThatOutlivesItsOwnerIsDestroyedSafely) {
    auto holder = std::make_unique<CoroutineObject>(_owner, [this] { return Count(_steps); });
    holder->Start();
    _engine->Destroy(_owner->GetGameObject());
    // The object goes before its routine gets another step, so the count stays at the 1 from
    // Start. After this _owner points to freed memory and must not be used.
    _engine.Step(2);
    EXPECT_FALSE(holder->IsAlive());
    holder.reset();
    EXPECT_EQ(_steps, 1);
}

struct ThrowCase {
    const char* name;
    std::function<engine::Routine()> routine;
};

// gtest finds this by argument lookup; without it a case would be printed as raw bytes.
void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << c.name;
}

class CoroutineObjectThrowTest : public CoroutineObjectTest,
                                 public ::testing::WithParamInterface<ThrowCase> {};

// A run ended by an exception has ended: the handle must not read as running for good.
TEST_P(CoroutineObjectThrowTest, ARunEndedByAnExceptionClearsTheHandle) {
    CoroutineObject holder(_owner, GetParam().routine);
    holder.Start();
    _engine.Step(3);
    EXPECT_FALSE(holder.IsProcessing());
    EXPECT_FALSE(holder.IsAlive());
    // One entry means that the engine caught the exception and logged it once instead of passing
    // it on to Start or Step.
    EXPECT_EQ(_engine.LogOf(engine::LogKind::Exception).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Throws, CoroutineObjectThrowTest,
                         ::testing::Values(ThrowCase{"InTheFirstStep",
                                                     []() -> engine::Routine {
                                                         throw std::runtime_error("first step");
                                                         // Not reached, but it makes the lambda a coroutine;
                                                         // without it the call itself would throw before
                                                         // there was a routine to start.
                                                         co_return;
                                                     }},
                                           ThrowCase{"InALaterStep",
                                                     []() -> engine::Routine {
                                                         co_await engine::NextFrame{};
                                                         throw std::runtime_error("later step");
                                                     }},
                                           ThrowCase{"InAWaitCondition",
                                                     []() -> engine::Routine {
                                                         // The return type is spelled out because a body that
                                                         // only throws would be deduced as void, which is no
                                                         // condition.
                                                         co_await engine::WaitUntil{[]() -> bool {
                                                             throw std::runtime_error("condition");
                                                         }};
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
