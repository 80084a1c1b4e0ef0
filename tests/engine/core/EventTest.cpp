/*
 * Exercises Event and Query: the order in which handlers run, how a handler is found again for
 * removal, and what happens when handlers or their owners go away during a raise. Handlers append
 * texts to a shared list, so one comparison shows who ran, in which order and with which value. A
 * handler is removed either by the token that Subscribe returned or by its owner and member
 * function.
 */
#include "engine/core/Event.h"

#include "engine/core/Component.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Listener {
  public:
    explicit Listener(std::vector<std::string>& calls, std::string name)
        : _calls(calls), _name(std::move(name)) {}
    virtual ~Listener() = default;
    virtual void OnRaised(int value) { _calls.push_back(_name + " " + std::to_string(value)); }

  protected:
    // A reference to the list of the test, so calls of several listeners keep their common order.
    // The list must outlive the listener.
    std::vector<std::string>& _calls;
    std::string _name;
};

// Its text differs from that of the base, so the list shows which of the two bodies ran.
class LoudListener : public Listener {
  public:
    using Listener::Listener;
    void OnRaised(int value) override { _calls.push_back(_name + " loud " + std::to_string(value)); }
};

// Two bases whose first virtual members share their slot number.
class Counter {
  public:
    virtual ~Counter() = default;
    virtual void Count(int) { ++counted; }
    int counted = 0;
};

// Neither OnRaised nor Count is overridden, so each base keeps its own function while both share
// one owner object.
class Both : public Listener, public Counter {
  public:
    using Listener::Listener;
};

class EventTest : public ::testing::Test {
  protected:
    // The name is captured by value, since the handler outlives the argument. The returned token
    // is what removes it again.
    std::uint64_t SubscribeNamed(const std::string& name) {
        return _event.Subscribe([this, name](int v) { _calls.push_back(name + " " + std::to_string(v)); });
    }

    std::vector<std::string> _calls;
    engine::Event<int> _event;
};

TEST_F(EventTest, ADuplicateRunsTwiceAndRemoveTakesTheLastOccurrence) {
    Listener a(_calls, "a");
    _event.Subscribe(&a, &Listener::OnRaised);
    SubscribeNamed("t");
    _event.Subscribe(&a, &Listener::OnRaised);
    _event.Raise(1);
    EXPECT_THAT(_calls, ElementsAre("a 1", "t 1", "a 1"));
    // The order left behind shows which one was taken: removing the first occurrence would give "t
    // 2" before "a 2".
    _event.Unsubscribe(&a, &Listener::OnRaised);
    _calls.clear();
    _event.Raise(2);
    EXPECT_THAT(_calls, ElementsAre("a 2", "t 2"));
    EXPECT_TRUE(_event.Contains(&a, &Listener::OnRaised));
}

TEST_F(EventTest, RemovingAHandlerThatIsNotThereDoesNothing) {
    Listener a(_calls, "a");
    Listener b(_calls, "b");
    std::uint64_t token = SubscribeNamed("t");
    _event.Subscribe(&a, &Listener::OnRaised);
    _event.Unsubscribe(&b, &Listener::OnRaised);
    // A token that no subscription in this test was given.
    _event.Unsubscribe(token + 1000);
    _event.Raise(1);
    EXPECT_THAT(_calls, ElementsAre("t 1", "a 1"));
    _event.Unsubscribe(token);
    _event.Unsubscribe(&a, &Listener::OnRaised);
    EXPECT_FALSE(_event.HasHandlers());
    EXPECT_FALSE(_event.Contains(token));
}

TEST_F(EventTest, AMemberSubscribedThroughAVirtualSlotRunsTheOverride) {
    LoudListener loud(_calls, "l");
    // The base pointer makes the subscription name Listener's function, so the override can be
    // reached through virtual dispatch alone.
    Listener* base = &loud;
    _event.Subscribe(base, &Listener::OnRaised);
    _event.Raise(3);
    EXPECT_THAT(_calls, ElementsAre("l loud 3"));
}

TEST_F(EventTest, AMemberIsMatchedByItsOwnerAndTheFunctionItFinallyCallsWhateverTheSpelling) {
    using Member = void (Listener::*)(int);
    using LoudMember = void (LoudListener::*)(int);
    struct Case {
        const char* name;
        std::function<void(engine::Event<int>&, LoudListener&)> subscribe;
        std::function<void(engine::Event<int>&, LoudListener&)> unsubscribe;
    };
    // Two spellings of one handler: called on a LoudListener, both end in LoudListener::OnRaised.
    // The cases subscribe with one and unsubscribe with the other, varying the static type of the
    // owner as well.
    const Member base = &Listener::OnRaised;
    const LoudMember derived = &LoudListener::OnRaised;
    const Case cases[] = {
        {"BaseThenDerived", [&](auto& e, LoudListener& l) { e.Subscribe(static_cast<Listener*>(&l), base); },
         [&](auto& e, LoudListener& l) { e.Unsubscribe(&l, derived); }},
        {"DerivedThenBase", [&](auto& e, LoudListener& l) { e.Subscribe(&l, derived); },
         [&](auto& e, LoudListener& l) { e.Unsubscribe(static_cast<Listener*>(&l), base); }},
        {"BaseMemberOnTheDerivedOwner", [&](auto& e, LoudListener& l) { e.Subscribe(&l, base); },
         [&](auto& e, LoudListener& l) { e.Unsubscribe(&l, derived); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoudListener loud(_calls, "l");
        c.subscribe(_event, loud);
        // Both spellings must find the handler, whichever one subscribed it.
        EXPECT_TRUE(_event.Contains(&loud, derived));
        EXPECT_TRUE(_event.Contains(static_cast<Listener*>(&loud), base));
        c.unsubscribe(_event, loud);
        EXPECT_FALSE(_event.HasHandlers());
    }
}

TEST_F(EventTest, MembersOfTwoBasesInTheSameSlotAreTwoHandlers) {
    Both both(_calls, "b");
    _event.Subscribe(&both, &Listener::OnRaised);
    _event.Subscribe(&both, &Counter::Count);
    // Same owner but another function: if the two were confused, OnRaised would be removed here
    // and Count would run instead.
    _event.Unsubscribe(&both, &Counter::Count);
    _event.Raise(1);
    EXPECT_THAT(_calls, ElementsAre("b 1"));
    EXPECT_EQ(both.counted, 0);
}

TEST_F(EventTest, ARaiseReachesTheHandlersPresentWhenItBegan) {
    std::uint64_t later = 0;
    _event.Subscribe([&](int v) {
        _calls.push_back("first " + std::to_string(v));
        // Both changes happen while the raise is under way. The first raise therefore still
        // reaches "removed" and does not reach "added"; the second reaches the "added" of the
        // first raise, but not the one it subscribes itself.
        _event.Unsubscribe(later);
        SubscribeNamed("added");
    });
    later = SubscribeNamed("removed");
    _event.Raise(1);
    EXPECT_THAT(_calls, ElementsAre("first 1", "removed 1"));
    _calls.clear();
    _event.Raise(2);
    EXPECT_THAT(_calls, ElementsAre("first 2", "added 2"));
}

TEST_F(EventTest, ASnapshotReachesExactlyTheHandlersPresentWhenItWasTaken) {
    std::uint64_t kept = SubscribeNamed("kept");
    std::uint64_t removed = SubscribeNamed("removed");
    // Taken before the changes below, so it still holds "removed" and never gets "added".
    auto snapshot = _event.TakeSnapshot();
    _event.Unsubscribe(removed);
    SubscribeNamed("added");
    engine::Event<int>::RaiseSnapshot(snapshot, 4);
    EXPECT_THAT(_calls, ElementsAre("kept 4", "removed 4"));
    EXPECT_TRUE(_event.Contains(kept));
}

TEST_F(EventTest, RaisingWithNoHandlerDoesNothing) {
    EXPECT_FALSE(_event.HasHandlers());
    _event.Raise(1);
    engine::Event<int>::RaiseSnapshot(_event.TakeSnapshot(), 1);
    EXPECT_THAT(_calls, IsEmpty());
}

class Heard {
  public:
    virtual void OnHeard(int value) = 0;

  protected:
    // Protected and not virtual: nobody can delete a component through this interface, and it
    // needs no virtual destructor.
    ~Heard() = default;
};

// Inherits a component and an interface that is not one, so a handler can be subscribed with an
// owner pointer whose type says nothing about the engine.
class Hearer : public engine::Component, public Heard {
  public:
    void OnHeard(int value) override {
        heard->push_back(GetGameObject().Name() + " " + std::to_string(value));
    }
    std::vector<std::string>* heard = nullptr;
};

// A handler on an engine component is skipped once its owner is destroyed, also in a raise already
// under way, and never called on freed memory, however its owner was spelled.
TEST(EventOwnerTest, AHandlerWhoseOwnerIsGoneIsSkipped) {
    struct Case {
        const char* name;
        bool asInterface;
        // True destroys the owner and steps the engine before a stored snapshot is raised; false
        // destroys it from a handler in the middle of a raise.
        bool freed;
    };
    const Case cases[] = {{"DestroyedDuringTheRaise", false, false},
                          {"DestroyedThroughItsInterface", true, false},
                          {"FreedBeforeASnapshotRaise", false, true},
                          {"FreedThroughItsInterface", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine engine;
        std::vector<std::string> heard;
        engine::Event<int> event;
        auto add = [&](const char* name) {
            auto* hearer = engine->CreateObject(name).AddComponent<Hearer>();
            hearer->heard = &heard;
            if (c.asInterface) {
                // Here the event is given a Heard pointer, and must still notice that the
                // component behind it is gone.
                event.Subscribe(static_cast<Heard*>(hearer), &Heard::OnHeard);
            } else {
                event.Subscribe(hearer, &Hearer::OnHeard);
            }
            return hearer;
        };
        add("first");
        engine::GameObject* doomed = nullptr;
        if (!c.freed) {
            // Subscribed between the two hearers, so "first" has already run and "second" is still
            // to come when the object is destroyed. The pointer is captured by reference because
            // it is set only after this.
            event.Subscribe([&](int) { engine->Destroy(*doomed); });
        }
        doomed = &add("second")->GetGameObject();
        // Must be taken while the owner is alive; it then holds a handler whose owner is gone by
        // the time it is raised.
        auto snapshot = event.TakeSnapshot();
        if (c.freed) {
            engine->Destroy(*doomed);
            // Destroy alone is not enough for this case: the step lets the destruction be carried
            // out before the raise.
            engine.Step();
            engine::Event<int>::RaiseSnapshot(snapshot, 1);
        } else {
            event.Raise(1);
        }
        EXPECT_THAT(heard, ElementsAre("first 1"));
    }
}

TEST(QueryTest, AnswersWithTheLastHandlerOrFalseWithNone) {
    engine::Query<bool, int> query;
    EXPECT_FALSE(query.Raise(1));
    query.Subscribe([](int v) { return v > 0; });
    std::uint64_t last = query.Subscribe([](int) { return false; });
    // The first handler answers true for 1, so false shows that the last one decides and answers
    // are not combined. With it removed, the first becomes the last.
    EXPECT_FALSE(query.Raise(1));
    query.Unsubscribe(last);
    EXPECT_TRUE(query.Raise(1));
}

} // namespace
