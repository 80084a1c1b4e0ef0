/*
 * Exercises the container directly, with bindings made in code instead of by installers in a
 * scene. A parent and a nested child container show how a request is matched by contract and
 * identifier, when instances are built and shared, how lists are gathered and where a nested
 * context looks next. The last group feeds faulty bindings or requests to the child and checks the
 * text of the resulting InjectError.
 */
#include "engine/inject/Container.h"
#include "InjectTestTypes.h"
#include "engine/core/SceneManager.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using injecttest::Clock;
using injecttest::Shop;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The virtual destructors make these interfaces polymorphic, which the dynamic_cast checks in the
// tests rely on.
class IWorkable {
  public:
    virtual ~IWorkable() = default;
};
class IBonusable {
  public:
    virtual ~IBonusable() = default;
};
// With two bases, the IBonusable part need not share the object's address, so the tests cast back
// to Fabric before comparing pointers.
class Fabric : public IWorkable, public IBonusable {};

class IState {
  public:
    virtual ~IState() = default;
};
class WaitState : public IState {};
class WorkState : public IState {};
class SleepState : public IState {};

// Takes its default state and the list of the others, as the state machines do.
class Machine {
  public:
    using InjectConstructor = engine::InjectArgs<engine::Id<IState, "DefaultState">, std::vector<IState*>>;
    // The parameters follow the order of InjectArgs: the identified state by reference, then the
    // list by value.
    Machine(IState& first, std::vector<IState*> states) : defaultState(&first), states(std::move(states)) {}
    IState* defaultState;
    std::vector<IState*> states;
};

// Egg and Chicken each need the other to be constructed, which gives the Cycle case below its
// endless dependency. The forward declaration lets Egg name Chicken first.
class Chicken;
class Egg {
  public:
    using InjectConstructor = engine::InjectArgs<Chicken&>;
    explicit Egg(Chicken&) {}
};
class Chicken {
  public:
    using InjectConstructor = engine::InjectArgs<Egg&>;
    explicit Chicken(Egg&) {}
};

// Containers over an empty scene, a parent and a child nested in it.
class ContainerTest : public ::testing::Test {
  protected:
    ContainerTest() : _scene(*_engine->Scenes().LoadSceneFile("inject/Empty.json")) {}

    // Declaration order matters: the scene comes from the engine, both containers refer to engine
    // and scene, and the child refers to the parent. Members are destroyed in reverse, so each
    // goes before what it refers to.
    TestEngine _engine;
    engine::Scene& _scene;
    engine::Container _parent{_engine.Get(), _scene, nullptr, nullptr};
    engine::Container _child{_engine.Get(), _scene, nullptr, &_parent};
};

TEST_F(ContainerTest, ATypeBindingIsBuiltOnFirstRequestWithItsArgumentsAndSharedAfter) {
    // Shop is bound before the clock it needs. That works because binding builds nothing, as the
    // empty journal shows; the arguments are looked up at the first Resolve.
    _parent.Bind<Shop>();
    _parent.Bind<Clock>();
    EXPECT_TRUE(_engine.GetJournal().Entries().empty());
    Shop& shop = _parent.Resolve<Shop>();
    EXPECT_EQ(&_parent.Resolve<Shop>(), &shop);
    EXPECT_EQ(&shop.GetClock(), &_parent.Resolve<Clock>());
    EXPECT_THAT(_engine.GetJournal().Take(), ElementsAre("Clock built", "Shop built"));
}

TEST_F(ContainerTest, OneBindingUnderSeveralContractsIsOneInstanceAndTwoBindingsAreTwo) {
    _parent.Bind<Fabric>().AlsoAs<IWorkable, IBonusable>();
    auto* fabric = &_parent.Resolve<Fabric>();
    EXPECT_EQ(dynamic_cast<Fabric*>(&_parent.Resolve<IWorkable>()), fabric);
    EXPECT_EQ(dynamic_cast<Fabric*>(&_parent.Resolve<IBonusable>()), fabric);

    // The first binding answers only to IState. The second answers to both SleepState and IState,
    // but only under "second", so the plain list holds one state and a plain request for
    // SleepState finds nothing.
    _child.Bind<SleepState>().As<IState>();
    _child.Bind<SleepState>().AlsoAs<IState>().WithId("second");
    std::vector<IState*> states = _child.ResolveList<IState>();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_NE(states[0], &_child.Resolve<IState>("second"));
    EXPECT_EQ(_child.TryResolve<SleepState>(), nullptr) << "As<> replaces the class's own contract";
    EXPECT_EQ(&_child.Resolve<SleepState>("second"), &_child.Resolve<IState>("second"));
}

// Both bindings refer to the same object, and each converts it to its own interface. As<> leaves
// no binding for Fabric itself, hence the null at the end.
TEST_F(ContainerTest, AnInstanceBoundUnderTwoContractsSeparatelyIsStillItself) {
    Fabric fabric;
    _parent.BindInstance(fabric).As<IWorkable>();
    _parent.BindInstance(fabric).As<IBonusable>();
    EXPECT_EQ(dynamic_cast<Fabric*>(&_parent.Resolve<IWorkable>()), &fabric);
    EXPECT_EQ(dynamic_cast<Fabric*>(&_parent.Resolve<IBonusable>()), &fabric);
    EXPECT_EQ(_parent.TryResolve<Fabric>(), nullptr);
}

TEST_F(ContainerTest, ListsKeepBindingOrderAndLeaveOutIdentifiedBindings) {
    // The identifier sends this state to Machine's first argument and keeps it out of the list,
    // which therefore holds two states and not three.
    _parent.Bind<WaitState>().As<IState>().WithId("DefaultState");
    _parent.Bind<WorkState>().As<IState>();
    _parent.Bind<SleepState>().As<IState>();
    _parent.Bind<Machine>();
    Machine& machine = _parent.Resolve<Machine>();
    EXPECT_NE(dynamic_cast<WaitState*>(machine.defaultState), nullptr);
    ASSERT_EQ(machine.states.size(), 2u);
    EXPECT_NE(dynamic_cast<WorkState*>(machine.states[0]), nullptr);
    EXPECT_NE(dynamic_cast<SleepState*>(machine.states[1]), nullptr);
}

TEST_F(ContainerTest, ABoundListIsHandedOutAsItStands) {
    WorkState work;
    SleepState sleep;
    std::vector<IState*> states{&sleep, &work};
    // This single binding must not be merged into the bound list. The list is in the opposite
    // order to the locals, so a rebuilt or sorted one would show.
    _parent.Bind<WorkState>().As<IState>();
    _parent.BindInstance(states);
    EXPECT_EQ(_child.ResolveList<IState>(), states);
}

TEST_F(ContainerTest, ANestedContextFallsBackToItsParentShadowsItAndListsItsOwnFirst) {
    _parent.Bind<Clock>();
    _parent.Bind<WorkState>().As<IState>();
    // Before the child has a clock of its own, the request goes up to the parent. Binding one
    // afterwards still takes effect, so the earlier answer must not stick to the child.
    EXPECT_EQ(&_child.Resolve<Clock>(), &_parent.Resolve<Clock>());

    _child.Bind<Clock>();
    _child.Bind<SleepState>().As<IState>();
    EXPECT_NE(&_child.Resolve<Clock>(), &_parent.Resolve<Clock>());
    // A single request stops at the nearest context, but a list joins both: the child's SleepState
    // comes first, then the parent's WorkState.
    std::vector<IState*> states = _child.ResolveList<IState>();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_NE(dynamic_cast<SleepState*>(states[0]), nullptr);
    EXPECT_NE(dynamic_cast<WorkState*>(states[1]), nullptr);
}

TEST_F(ContainerTest, ATypeBindingTakesItsArgumentsFromItsOwnContext) {
    _parent.Bind<Clock>();
    _parent.Bind<Shop>();
    _child.Bind<Clock>();
    // The request starts at the child, which has a clock, but the shop's binding belongs to the
    // parent and so takes the parent's clock. Otherwise a shared shop would depend on who asked
    // first.
    EXPECT_EQ(&_child.Resolve<Shop>().GetClock(), &_parent.Resolve<Clock>());
}

// bind prepares the container and ask must throw; each string in message has to occur in the
// error.
struct ErrorCase {
    const char* name;
    std::function<void(engine::Container&)> bind;
    std::function<void(engine::Container&)> ask;
    std::vector<std::string> message;
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

class ContainerErrorTest : public ContainerTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ContainerErrorTest, FailsWithAMessageNamingWhatWasAsked) {
    // This runs outside the try block, so an error thrown while binding fails the test. Cases
    // where the bind call itself must throw therefore make that call in ask.
    GetParam().bind(_child);
    try {
        GetParam().ask(_child);
        FAIL() << "no error";
    } catch (const engine::InjectError& e) {
        for (const std::string& part : GetParam().message) {
            EXPECT_THAT(e.what(), HasSubstr(part));
        }
    }
}

// The lambdas take auto&, which makes the container's type dependent, so member templates called
// with explicit arguments need the template keyword.
INSTANTIATE_TEST_SUITE_P(
    Requests, ContainerErrorTest,
    ::testing::Values(ErrorCase{"Unbound",
                                [](auto&) {},
                                [](auto& c) { c.template Resolve<Clock>(); },
                                {"nothing binds 'injecttest::Clock'"}},
                      ErrorCase{"UnboundIdentifier",
                                [](auto& c) { c.template Bind<WaitState>().template As<IState>(); },
                                [](auto& c) { c.template Resolve<IState>("DefaultState"); },
                                {"nothing binds", "IState' under the identifier 'DefaultState'"}},
                      ErrorCase{"BoundTwice",
                                [](auto& c) {
                                    // Binding the same contract twice is accepted; the error comes
                                    // only when a single instance is requested and two bindings
                                    // match.
                                    c.template Bind<Clock>();
                                    c.template Bind<Clock>();
                                },
                                [](auto& c) { c.template Resolve<Clock>(); },
                                {"'injecttest::Clock' is bound 2 times in the context of scene 'Empty'"}},
                      ErrorCase{
                          "EmptyField",
                          [](auto& c) { c.BindInstance(static_cast<Clock*>(nullptr), "field '_clock'"); },
                          [](auto& c) { c.template Resolve<Clock>(); },
                          {"'injecttest::Clock' is bound to the empty field '_clock'"}},
                      ErrorCase{"MissingArgument",
                                [](auto& c) { c.template Bind<Shop>(); },
                                [](auto& c) { c.template Resolve<Shop>(); },
                                {"nothing binds 'injecttest::Clock' (needed to build 'injecttest::Shop')"}},
                      ErrorCase{"Cycle",
                                [](auto& c) {
                                    // Resolving Egg asks for Chicken, which asks for Egg while
                                    // that is still being built.
                                    c.template Bind<Egg>();
                                    c.template Bind<Chicken>();
                                },
                                [](auto& c) { c.template Resolve<Egg>(); },
                                {"Egg' needs itself to be built"}},
                      ErrorCase{"UnknownPooledClass",
                                [](auto&) {},
                                [](auto& c) { c.BindPooledFactory("Nothing", engine::PoolSettings{}); },
                                {"no component class is registered as 'Nothing'"}},
                      ErrorCase{"PooledClassWithoutHooks",
                                [](auto&) {},
                                [](auto& c) { c.BindPooledFactory("Recorder", engine::PoolSettings{}); },
                                {"'Recorder' has no spawn hooks"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
