/*
 * Tests how an assistant chooses between wheat loaders, walks the field loop, hands its goods
 * over, waits when no loader has room and gives up goods that no longer fit. A scene is built as
 * JSON, loaded and driven frame by frame: helpers stock the loaders, put the assistant on its
 * current target and let it react, and the checks read the new target, the gatherer and the event
 * subscriptions. Stock has to be in place before the first frames run, as the first choice depends
 * on it. The last group passes broken path entries and expects the load itself to fail.
 */
#include "game/staff/Assistant.h"
#include "engine/assets/LoadContext.h"
#include "game/GameSceneChecks.h"
#include "game/goods/StorageFixture.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/movement/NPCMover.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// The walker judges its arrival every 6 frames.
constexpr int ARRIVAL_FRAMES = 7;
// One more than the assistant carries, so a full trip into an empty loader leaves it at 3 of 4,
// still short of full.
constexpr int LOADER_SIZE = 4;
constexpr int STACK_SIZE = 3;

// Two wheat loaders of 4, A and B, each with a loop of two field points and a load point, and an
// assistant carrying 3 that stands far away; the test walks it by moving it onto its target.
class AssistantTest : public StorageFixture {
  protected:
    // Installed before a scene is loaded, because the fault cases count on the load itself being
    // refused.
    AssistantTest() { InstallGameSceneCheck(_engine.Get()); }

    static nlohmann::json Point(const std::string& name, int id, float x) {
        return {{"name", name}, {"id", id}, {"position", {x, 0, 10}}};
    }
    // Relies on consecutive ids: from 500 it takes way points 500 and 501 and load point 502, from
    // 510 it takes 510, 511 and 512.
    static nlohmann::json LoopEntry(int loader, int firstPoint) {
        return {{"_storage", {{"ref", loader}}},
                {"_wayPoints", {{{"ref", firstPoint}}, {{"ref", firstPoint + 1}}}},
                {"_loadPoint", {{"ref", firstPoint + 2}}}};
    }
    // The entries go in as given, so a fault case can pass broken ones. References 520 and 521 are
    // the Wait and Throw points, which the scene has to contain as well.
    static nlohmann::json AssistantObject(const nlohmann::json& entries) {
        return {{"name", "Assistant"},
                {"id", 300},
                {"position", {20, 0, 0}},
                {"children", {{{"name", "Assistant Hands"}, {"id", 301}}}},
                {"components",
                 {{{"type", "SphereCollider"}, {"fields", {{"_radius", 0.1}}}},
                  {{"type", "NPCMover"}, {"id", 302}},
                  {{"type", "AssistantGatherer"},
                   {"id", 303},
                   {"fields",
                    {{"_stack", {{"_maxSize", STACK_SIZE}, {"_startPoint", {{"ref", 301}}}}},
                     {"_jumpPower", 1},
                     {"_jumpTime", 0.1}}}},
                  {{"type", "Assistant"},
                   {"fields",
                    {{"_mover", {{"ref", 302}}},
                     {"_gatherer", {{"ref", 303}}},
                     {"_waitPoint", {{"ref", 520}}},
                     {"_trashcanThrowPoint", {{"ref", 521}}},
                     {"_storagesWithPath", entries}}}}}}};
    }
    // The braces make an array holding one object, which push_back can extend. With a count of 1
    // loader B still stands in the scene, but the assistant has no entry for it.
    static nlohmann::json Entries(int count) {
        nlohmann::json entries = {LoopEntry(200, 500)};
        if (count > 1) {
            entries.push_back(LoopEntry(220, 510));
        }
        return entries;
    }
    static std::vector<nlohmann::json> Scene(const nlohmann::json& entries) {
        return {StorageObject("ResourceLoader", "LoaderA", 200, {LOADER_SIZE}),
                StorageObject("ResourceLoader", "LoaderB", 220, {LOADER_SIZE}),
                Point("A1", 500, 0),
                Point("A2", 501, 1),
                Point("LoadA", 502, 2),
                Point("B1", 510, 3),
                Point("B2", 511, 4),
                Point("LoadB", 512, 5),
                Point("Wait", 520, 6),
                Point("Throw", 521, 7),
                AssistantObject(entries)};
    }
    // Both loaders are stocked before the two frames run, so the target read afterwards reflects
    // these counts.
    void LoadAssistant(int entries, int inA, int inB) {
        LoadWith(Scene(Entries(entries)));
        Fill(Get<ResourceLoader>("LoaderA"), inA);
        Fill(Get<ResourceLoader>("LoaderB"), inB);
        _assistant = &Get<Assistant>("Assistant");
        Step(2);
    }
    engine::Transform* Target() const { return _assistant->Mover().Target(); }
    engine::Transform* Point(const std::string& name) { return &Object(name).GetTransform(); }
    // The target is read once, before stepping, because the arrival replaces it. Seven frames are
    // one more than the interval between arrival checks, so a check falls among them wherever the
    // interval started.
    void ArriveAtTarget() {
        _assistant->GetTransform().SetPosition(Target()->Position());
        Step(ARRIVAL_FRAMES);
    }
    // Hands the goods straight to the gatherer instead of waiting in the field. The third one
    // fills the stack, which is what sends the assistant to the load point.
    void GatherFull() {
        for (int i = 0; i < STACK_SIZE; ++i) {
            _assistant->Gatherer().Gather(Wheat());
        }
    }
    // Looks for the subscription of this very assistant with this very method, so other listeners
    // on the same event don't count.
    bool Listening(const BaseStorage& storage) const {
        return storage.SuccessEvent.Contains(_assistant, &BaseWorkerAI::SelectStorage);
    }

    // Not owned; the scene holds the component. It stays null until LoadAssistant has run, so
    // tests that call LoadWith directly must not use the helpers that read it.
    Assistant* _assistant = nullptr;
};

// The stock of each loader before the choice, and the first way point of the loop that should win.
struct ChoiceCase {
    const char* name;
    int inA;
    int inB;
    const char* firstPoint;
};

class AssistantChoiceTest : public AssistantTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AssistantChoiceTest, ItFetchesForTheEmptiestStorageAndTheFirstWinsATie) {
    LoadAssistant(2, GetParam().inA, GetParam().inB);
    EXPECT_EQ(Target(), Point(GetParam().firstPoint));
    EXPECT_TRUE(_assistant->IsBusy()) << "goods in the field: the trip is a commitment";
    EXPECT_FALSE(Listening(Get<ResourceLoader>("LoaderA"))) << "no signals while it fetches";
    EXPECT_EQ(_assistant->Gatherer().GetConsumableType(), ConsumableType::Wheat);
    // The need is a whole load of 3 even where the chosen loader has less room: in the Tie case A
    // holds 3 of 4 and could take only 1.
    EXPECT_EQ(_assistant->Gatherer().NeededCount(), STACK_SIZE);
}

INSTANTIATE_TEST_SUITE_P(Counts, AssistantChoiceTest,
                         ::testing::Values(ChoiceCase{"Tie", 3, 3, "A1"},
                                           ChoiceCase{"SecondLower", 3, 2, "B1"},
                                           ChoiceCase{"FirstLower", 0, 1, "A1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssistantTest, ItWalksTheLoopFillsTheStorageAndThenServesTheOther) {
    LoadAssistant(2, 0, 1);
    ArriveAtTarget();
    EXPECT_EQ(Target(), Point("A2"));
    ArriveAtTarget();
    EXPECT_EQ(Target(), Point("A1")) << "the loop starts over";
    GatherFull();
    EXPECT_EQ(Target(), Point("LoadA"));
    auto& loader = Get<ResourceLoader>("LoaderA");
    Enter(loader, "Assistant");
    // Three goods at a jump time of 0.1 s, or 6 frames, need about 18 frames; 30 leave a margin.
    Step(30);
    Leave(loader, "Assistant");
    EXPECT_EQ(loader.Count(), STACK_SIZE);
    EXPECT_TRUE(_assistant->Gatherer().Stack().IsEmpty());
    // A now holds 3 and B still 1, so the next choice, made within these frames, falls on B.
    Step(2);
    EXPECT_EQ(Target(), Point("B1")) << "B now holds fewer";
}

TEST_F(AssistantTest, WithEveryStorageFullItWaitsListeningUntilOneHandsOver) {
    LoadAssistant(2, LOADER_SIZE, LOADER_SIZE);
    EXPECT_EQ(Target(), Point("Wait"));
    EXPECT_FALSE(_assistant->IsBusy());
    auto& loader = Get<ResourceLoader>("LoaderB");
    ASSERT_TRUE(Listening(loader));
    // Takes one wheat out, leaving B at 3 of 4 while A stays full. The event is then raised twice
    // by hand, to show that a repeated signal leaves no subscription behind.
    loader.GetObject()->ReturnToPool();
    loader.SuccessEvent();
    loader.SuccessEvent();
    Step(2);
    EXPECT_EQ(Target(), Point("B1"));
    EXPECT_FALSE(Listening(loader)) << "however often its events were turned on, one turn-off clears them";
}

// Both way points are moved onto the assistant's own position, so each is reached the moment it
// becomes the target. The walk has to end with a single warning instead of going round endlessly.
TEST_F(AssistantTest, ALoopWhosePointsAllLieWhereItStandsStopsItInsteadOfRecursing) {
    std::vector<nlohmann::json> scene = Scene(Entries(1));
    for (nlohmann::json& object : scene) {
        if (object["name"] == "A1" || object["name"] == "A2") {
            object["position"] = {20, 0, 0};
        }
    }
    std::vector<std::string> warnings;
    // Subscribed before the load, so a warning given while loading is counted too. Any other
    // warning from this scene would also break the count of one.
    _engine->GetLog().MessageEvent.Subscribe([&](const engine::LogEntry& e) {
        if (e.kind == engine::LogKind::Warning) {
            warnings.push_back(e.message);
        }
    });
    LoadWith(scene);
    Step(ARRIVAL_FRAMES);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("\"Assistant\" stops walking a loop"));
}

TEST_F(AssistantTest, ABusyAssistantIgnoresSignals) {
    LoadAssistant(2, 0, 1);
    ASSERT_TRUE(_assistant->IsBusy());
    // The two pushes raise A from 0 to 2 while B holds 1, so a fresh choice would now go to B1.
    // Staying on A1 shows that neither the pushes nor the direct call started one.
    Get<ResourceLoader>("LoaderA").PushObjectInTime(Wheat());
    Get<ResourceLoader>("LoaderA").PushObjectInTime(Wheat());
    _assistant->SelectStorage();
    Step(2);
    EXPECT_EQ(Target(), Point("A1"));
}

struct TrashCase {
    const char* name;
    int entries;
    bool trashes;
};

class AssistantTrashTest : public AssistantTest, public ::testing::WithParamInterface<TrashCase> {};

// A holds 2 of 4 and takes two of the three carried: the second is handed over with A one short
// of full, the rest would not fit. With another storage to serve it goes to the trash can.
TEST_P(AssistantTrashTest, AStorageOneShortOfFullAtAHandOverSendsTheRestToTheTrashOnlyWithAnotherToServe) {
    LoadAssistant(GetParam().entries, 2, 3);
    GatherFull();
    auto& loader = Get<ResourceLoader>("LoaderA");
    Enter(loader, "Assistant");
    // Far longer than three jumps need, so the third wheat had time to leave the stack if anything
    // still accepted it.
    Step(60);
    Leave(loader, "Assistant");
    EXPECT_EQ(loader.Count(), LOADER_SIZE);
    EXPECT_EQ(_assistant->Gatherer().Stack().Count(), 1);
    EXPECT_EQ(_assistant->GoingToTrashcan, GetParam().trashes);
    // With a single entry it stays at the load point and keeps its wheat type, ready to hand over
    // the last good once A has room.
    EXPECT_EQ(Target(), GetParam().trashes ? Point("Throw") : Point("LoadA"));
    EXPECT_EQ(_assistant->Gatherer().GetConsumableType(),
              GetParam().trashes ? ConsumableType::Null : ConsumableType::Wheat);
}

INSTANTIATE_TEST_SUITE_P(Entries, AssistantTrashTest,
                         ::testing::Values(TrashCase{"TwoStorages", 2, true},
                                           TrashCase{"OneStorage", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
    const char* name;
    nlohmann::json entries;
    const char* fault;
};

// gtest picks this up to describe a parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class AssistantFaultTest : public AssistantTest, public ::testing::WithParamInterface<FaultCase> {};

// The message has to name the object, the field and the fault. FAIL ends the test when nothing is
// thrown, and another exception type is not caught here.
TEST_P(AssistantFaultTest, AnAssistantThatCouldNotWorkFailsTheLoad) {
    try {
        LoadWith(Scene(GetParam().entries));
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(std::string(e.what()), AllOf(HasSubstr("Assistant"), HasSubstr("_storagesWithPath"),
                                                 HasSubstr(GetParam().fault)));
    }
}

// The empty list is written as array() because empty braces would give a JSON null. Entries are
// numbered from 0, so the second one, which lacks its storage, is reported as entry 1.
INSTANTIATE_TEST_SUITE_P(Entries, AssistantFaultTest,
                         ::testing::Values(FaultCase{"NoEntry", nlohmann::json::array(), "has no entry"},
                                           FaultCase{"OnePointNoSource",
                                                     {{{"_storage", {{"ref", 200}}},
                                                       {"_wayPoints", {{{"ref", 500}}}},
                                                       {"_loadPoint", {{"ref", 502}}}}},
                                                     "no resource storage"},
                                           FaultCase{"NoPointNoSource",
                                                     {{{"_storage", {{"ref", 200}}},
                                                       {"_loadPoint", {{"ref", 502}}}}},
                                                     "no resource storage"},
                                           FaultCase{"SecondEntryNoStorage",
                                                     {{{"_storage", {{"ref", 200}}},
                                                       {"_wayPoints", {{{"ref", 500}}, {{"ref", 501}}}},
                                                       {"_loadPoint", {{"ref", 502}}}},
                                                      {{"_wayPoints", {{{"ref", 510}}, {{"ref", 511}}}}}},
                                                     "entry 1 has no storage"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
