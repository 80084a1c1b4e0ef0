#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    std::vector<std::string>& _calls;
    std::string _name;
};

class LoudListener : public Listener {
  public:
    using Listener::Listener;
    void OnRaised(int value) override { _calls.push_back(_name + " loud " + std::to_string(value)); }
};

class EventTest : public ::testing::Test {
  protected:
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
    Listener* base = &loud;
    _event.Subscribe(base, &Listener::OnRaised);
    _event.Raise(3);
    EXPECT_THAT(_calls, ElementsAre("l loud 3"));
}

TEST_F(EventTest, ARaiseReachesTheHandlersPresentWhenItBegan) {
    std::uint64_t later = 0;
    _event.Subscribe([&](int v) {
        _calls.push_back("first " + std::to_string(v));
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

TEST(QueryTest, AnswersWithTheLastHandlerOrFalseWithNone) {
    engine::Query<bool, int> query;
    EXPECT_FALSE(query.Raise(1));
    query.Subscribe([](int v) { return v > 0; });
    std::uint64_t last = query.Subscribe([](int) { return false; });
    EXPECT_FALSE(query.Raise(1));
    query.Unsubscribe(last);
    EXPECT_TRUE(query.Raise(1));
}

} // namespace
