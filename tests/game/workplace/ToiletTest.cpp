/*
 * Tests toilets that close when their visit quota is used up and reopen when paper arrives,
 * together with the waiting line that feeds them and the saved state they restart from.
 * LoadToilets builds the room and visitors and attaches a listener to each toilet. Queue and
 * Refill then supply visitors and paper, and the tests compare the text log in _events with the
 * order they expect. A restart is played by writing a save and loading the scene after it.
 */
#include "WorkplaceFixture.h"
#include "game/foundation/SaveSystem/Saver.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Tessary::Toilet::Toilet;
using Tessary::Toilet::ToiletModel;

// Toilets visited by bare walkers, `Visitor 0` and on, standing far from every place.
class ToiletTest : public WorkplaceFixture {
  protected:
    // The listeners are attached after the load, so events raised during it are not logged, and
    // handlers subscribed while loading are called before these.
    void LoadToilets(int toilets, int visitors, int countForUse = 3) {
        std::vector<nlohmann::json> objects = ToiletRoomObjects(toilets, 4, countForUse, 6);
        for (int k = 0; k < visitors; ++k) {
            objects.push_back({{"name", Nth("Visitor", k)},
                               {"id", 5000 + k},
                               {"position", {-10, 0, 3 * k}},
                               {"components", {{{"type", "FakeMover"}}}}});
        }
        LoadWith(objects);
        for (int i = 0; i < toilets; ++i) {
            Watch(ToiletAt(i), i);
        }
    }
    void Watch(Toilet& toilet, int i) {
        const std::string name = Nth("toilet", i);
        // Builds one handler per kind of event. The name is captured by copy because the handlers
        // outlive this call.
        auto visit = [this, name](const char* what) {
            return [this, name, what](Toilet&, BaseMover& mover) {
                _events.push_back(name + " " + what + " " + mover.GetGameObject().Name());
            };
        };
        toilet.SendedVisitorInsideEvent.Subscribe(visit("sent"));
        toilet.EnteredEvent.Subscribe(visit("entered"));
        toilet.ExitedEvent.Subscribe(visit("exited"));
        toilet.BlockedEvent.Subscribe([this, name](Toilet&) { _events.push_back(name + " blocked"); });
        toilet.ActivatedEvent.Subscribe([this, name](Toilet&) { _events.push_back(name + " activated"); });
    }
    // Searches the whole log, so an event from earlier in the test counts as well.
    bool Came(const std::string& event) const {
        return std::find(_events.begin(), _events.end(), event) != _events.end();
    }
    FakeMover& Visitor(int k) { return Get<FakeMover>(Nth("Visitor", k)); }
    void Queue(int k) { Room().AddWaiter(Visitor(k)); }
    // A failed assertion returns only from this helper; the test that called it carries on.
    void Refill(int i) { ASSERT_TRUE(Holder(i).PushObject(Paper())); }
    bool Banned(int i) { return Object(Nth("Banned", i)).ActiveSelf(); }
    std::filesystem::path SaveFile(int i) { return _engine.DataFolder() / ToiletAt(i).SavePath(); }
    // Writes the state a toilet will find when loaded, so it has to run before LoadToilets. The
    // key is built from the toilet's id and must match the one the toilet reads.
    static void Save(int i, int visited, bool activated) {
        ToiletModel model;
        model._visitedCount = visited;
        model._isActivated = activated;
        SaveSystem::Saver::SaveAsync(model, std::to_string(ToiletId(i)) + "Workplace");
    }

    std::vector<std::string> _events;
};

TEST_F(ToiletTest, AFirstStartIsClosedWithoutPaperAndWritesNoFile) {
    LoadToilets(1, 0);
    EXPECT_FALSE(ToiletAt(0).IsAvailable());
    EXPECT_TRUE(ToiletAt(0).IsBlocked());
    EXPECT_TRUE(Banned(0));
    EXPECT_EQ(Holder(0).Count(), 0);
    // Gives an unwanted save ten steps to show up before the file is looked for.
    Step(10);
    EXPECT_FALSE(std::filesystem::exists(SaveFile(0)));
}

TEST_F(ToiletTest, OneRollReopensTheToiletFillsEveryHolderSavesAndSendsTheHeadOfTheLineIn) {
    LoadToilets(1, 2);
    Queue(0);
    Queue(1);
    // Drops whatever was logged while queueing, so the list below holds only what the roll causes.
    _events.clear();
    Refill(0);
    // The room hears of the paper first and sends the head in before anyone else hears of it.
    EXPECT_THAT(_events, testing::ElementsAre("toilet 0 sent Visitor 0", "toilet 0 activated"));
    EXPECT_TRUE(Holder(0).IsFull());
    EXPECT_FALSE(Banned(0));
    ToiletModel saved;
    ASSERT_TRUE(SaveSystem::Saver::Load(ToiletAt(0).SavePath(), saved));
    // Visitor 0 has been sent in by now, but being sent does not count as a visit.
    EXPECT_EQ(saved._visitedCount, 0);
    EXPECT_TRUE(saved._isActivated);
}

// The quota's last exit closes the toilet before the visitor is let go, and the next one waits.
TEST_F(ToiletTest, TheLastVisitOfTheQuotaClosesTheToiletAndTheNextVisitorWaits) {
    // With a quota of 2, the third visitor is the one left in the line.
    LoadToilets(1, 3, 2);
    Refill(0);
    for (int k = 0; k < 3; ++k) {
        Queue(k);
    }
    ASSERT_TRUE(StepUntil([this] { return Came("toilet 0 exited Visitor 1"); }, 40));
    // An exit offers the toilet to the line before the exit reaches anyone else.
    EXPECT_THAT(_events, testing::ElementsAre("toilet 0 activated", "toilet 0 sent Visitor 0",
                                              "toilet 0 entered Visitor 0", "toilet 0 sent Visitor 1",
                                              "toilet 0 exited Visitor 0", "toilet 0 entered Visitor 1",
                                              "toilet 0 blocked", "toilet 0 exited Visitor 1"));
    EXPECT_TRUE(Banned(0));
    EXPECT_EQ(Holder(0).Count(), 0);
    EXPECT_EQ(Room().WaitingLine()->Count(), 1u);
    // Allows 20 more seconds in which nothing may happen: the last exit must stay the newest event
    // while Visitor 2 waits.
    StepFor(20);
    EXPECT_EQ(_events.back(), "toilet 0 exited Visitor 1");
}

TEST_F(ToiletTest, TwoFreeToiletsServeTheFirstTwoAtOnceAndTheThirdAtTheFirstExit) {
    LoadToilets(2, 3);
    Refill(0);
    Refill(1);
    Queue(0);
    Queue(1);
    Queue(2);
    // Visitor 0 asks again while already being served. This adds no place in the line, which is
    // empty once Visitor 2 has been sent.
    Queue(0);
    EXPECT_THAT(_events, testing::ElementsAre("toilet 0 activated", "toilet 1 activated",
                                              "toilet 0 sent Visitor 0", "toilet 1 sent Visitor 1"));
    ASSERT_TRUE(StepUntil([this] { return Came("toilet 0 sent Visitor 2"); }, 20));
    auto sent = std::find(_events.begin(), _events.end(), "toilet 0 sent Visitor 2");
    // Makes sure an event follows before the next line reads it.
    ASSERT_NE(sent + 1, _events.end());
    EXPECT_EQ(*(sent + 1), "toilet 0 exited Visitor 0");
    EXPECT_EQ(Room().WaitingLine()->Count(), 0u);
}

// A visitor reaching the door before it closed after the last exit walks straight in.
TEST_F(ToiletTest, AVisitorAtADoorStillOpenFromTheLastExitGoesStraightIn) {
    LoadToilets(1, 2);
    Refill(0);
    Queue(0);
    Queue(1);
    ASSERT_TRUE(StepUntil([this] { return Came("toilet 0 sent Visitor 1"); }, 20));
    // The time limit is the real check: after being sent, Visitor 1 must be inside within one
    // DOOR_TIME.
    ASSERT_TRUE(StepUntil([this] { return Came("toilet 0 entered Visitor 1"); }, DOOR_TIME));
}

struct RestartCase {
    int visited;
    bool activated;
    bool available;
};

// A file is outside input: a count out of range is clamped, and paper is trusted only with visits left.
TEST_F(ToiletTest, ARestartOpensOnlyAToiletWithPaperAndVisitsLeft) {
    // With a quota of 3, a count of 1 leaves visits and opens, while 3 leaves none. 7 is clamped
    // to 3 and stays closed, -4 is clamped to 0 and opens. The last case has visits left but no
    // paper.
    const RestartCase cases[] = {
        {1, true, true}, {3, true, false}, {7, true, false}, {-4, true, true}, {1, false, false},
    };
    for (const RestartCase& c : cases) {
        // Each case overwrites the save and then loads the whole scene again, so the toilet starts
        // from this case's file.
        Save(0, c.visited, c.activated);
        LoadToilets(1, 0, 3);
        Step();
        EXPECT_EQ(ToiletAt(0).IsAvailable(), c.available) << c.visited << " " << c.activated;
        EXPECT_EQ(Holder(0).IsFull(), c.available) << c.visited << " " << c.activated;
        EXPECT_EQ(Banned(0), !c.available) << c.visited << " " << c.activated;
        EXPECT_GE(ToiletAt(0).VisitedCount(), 0);
        EXPECT_LE(ToiletAt(0).VisitedCount(), 3);
    }
}

} // namespace
