/*
 * Checks what sets the storage kinds apart: outputs hand goods to carriers, loaders take them, a
 * saver keeps a pile's count across loads, and an endless storage does not run out. The fixture's
 * constructor registers the small types defined here so that scenes can name them. A typical test
 * loads a scene, fills piles or hands, lets carriers enter and steps frames before it compares
 * counts. The registries are also tried on their own, without a scene.
 */
#include "StorageFixture.h"
#include "TestStorage.h"
#include "game/goods/CustomerFakes.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/registries/AvailableConsumables.h"
#include "game/goods/registries/AvailableOrderLoaders.h"
#include "game/goods/registries/AvailableShelfs.h"
#include "game/goods/storages/NoLimitGatherStorage.h"
#include "game/goods/storages/PaymentStorage.h"
#include "game/goods/storages/StorageSaver.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// Fixes the template to wheat so that the saver can be registered under a plain name. Describe
// passes on the base's fields, among them the `_storage` reference the scene sets.
class WheatStorageSaver final : public StorageSaver<CarriedWheat> {
  public:
    template <class B> static void Describe(B& t) { t.template Base<StorageSaver<CarriedWheat>>(); }
};

class NoLimitWheatStorage final : public NoLimitGatherStorage<CarriedWheat> {
  public:
    template <class B> static void Describe(B& t) { t.template Base<NoLimitGatherStorage<CarriedWheat>>(); }
};

// A machine that, once started, stays in its cycle; it counts its starts.
class FakeFabric final : public BaseFabric {
  public:
    // Replaces the whole start, so no production step is launched from here and nothing in this
    // class makes the machine ready again.
    void StartProduce() override {
        ++starts;
        SetIsReady(false);
    }
    int starts = 0;

  protected:
    void DoArriveAction(int) override {}
    void DoProduceAction() override {}
    void DoAfterProduceAction(engine::Transform&) override {}
};

// Counts how often it was played and stopped.
class CountingIndicator final : public Indicator::BaseIndicator {
  public:
    void Play() override { ++plays; }
    void Stop() override { ++stops; }
    int plays = 0;
    int stops = 0;
};

class StorageKindsTest : public StorageFixture {
  protected:
    // Registration has to come before LoadWith, since scenes refer to these types by name.
    StorageKindsTest() {
        _engine->Types().Register<WheatStorageSaver>("WheatStorageSaver");
        _engine->Types().Register<NoLimitWheatStorage>("NoLimitWheatStorage");
        _engine->Types().Register<FakeFabric>("FakeFabric");
        _engine->Types().Register<CountingIndicator>("CountingIndicator");
    }
    // The component gets `id + 1`, and that is the id other fields refer to: the mill at 260 is
    // referenced as 261, the sign at 270 as 271.
    static nlohmann::json Helper(const std::string& type, const std::string& name, int id) {
        return {{"name", name}, {"id", id}, {"components", {{{"type", type}, {"id", id + 1}}}}};
    }
};

// `priorities` and `taken` run in parallel, with one entry for each carrier in the scene.
struct TakeCase {
    int pile;
    float coef;
    std::vector<int> priorities;
    std::vector<int> taken;
};

TEST_F(StorageKindsTest, AnOutputStorageHandsMoreItemsPerTickFromALargerPileByPriority) {
    // A pile of 16 gives 3 items, and 6 with the coefficient doubled. Of 5 items the carrier with
    // priority 1 gets 1 and the one with priority 5 gets 2, so 2 stay. Priority -1 gets nothing,
    // even from a pile of 4.
    const TakeCase cases[] = {
        {16, 1, {0}, {3}},
        {16, 2, {0}, {6}},
        {5, 1, {1, 5}, {1, 2}},
        {4, 1, {-1}, {0}},
    };
    for (const TakeCase& c : cases) {
        std::vector<nlohmann::json> objects = {StorageObject("Storage", "Output", 200, {20})};
        for (std::size_t i = 0; i < c.priorities.size(); ++i) {
            // Steps of 10 leave room for the two ids of each carrier. The pile size of 20 is above
            // every expected amount, so the hands do not limit the result.
            objects.push_back(CarrierObject("Carrier " + std::to_string(i), 300 + 10 * static_cast<int>(i),
                                            c.priorities[i], 20));
        }
        LoadWith(objects);
        auto& output = Get<Storage>("Output");
        output.SetCurrentTakingCoef(c.coef);
        Fill(output, c.pile);
        for (std::size_t i = 0; i < c.priorities.size(); ++i) {
            Enter(output, "Carrier " + std::to_string(i));
        }
        // The expected amounts are those of a single tick, so the run has to stay this short.
        Step(8);
        int total = 0;
        for (std::size_t i = 0; i < c.priorities.size(); ++i) {
            EXPECT_EQ(Carried("Carrier " + std::to_string(i)), c.taken[i])
                << c.pile << " items, carrier " << i;
            total += c.taken[i];
        }
        EXPECT_EQ(output.Count(), c.pile - total);
        if (c.priorities == std::vector<int>{-1}) {
            EXPECT_FALSE(output.IsPutting()) << "an unserved carrier keeps no loop running";
        }
    }
}

TEST_F(StorageKindsTest, ALoaderTakesOneItemPerCarrierPerTickUntilFull) {
    LoadWith({StorageObject("ResourceLoader", "Loader", 200, {3}), CarrierObject("A", 300, 0),
              CarrierObject("B", 310, 0), CarrierObject("C", 320, 0)});
    auto& loader = Get<ResourceLoader>("Loader");
    // Leaves one free place for three carriers that hold two items each, so only one of the six
    // items can be placed.
    Fill(loader, 2);
    int fails = 0;
    // Subscribed before the first carrier enters, so a loop that ends early is counted as well.
    loader.FailEvent.Subscribe([&] { ++fails; });
    for (const char* carrier : {"A", "B", "C"}) {
        Carry(carrier, 2);
    }
    for (const char* carrier : {"A", "B", "C"}) {
        Enter(loader, carrier);
    }
    Step(20);
    EXPECT_EQ(loader.Count(), 3);
    EXPECT_EQ(Carried("A"), 1) << "the first in line put one";
    EXPECT_EQ(Carried("B"), 2) << "the loader was full before the others' turn";
    EXPECT_EQ(Carried("C"), 2);
    EXPECT_GE(fails, 1) << "the full loader's loop ended, and so does every later tick's at once";
    EXPECT_TRUE(loader.IsReady());
}

TEST_F(StorageKindsTest, ACarrierSwitchedOffInsideALoaderIsForgottenAndListedOnce) {
    LoadWith({StorageObject("ResourceLoader", "Loader", 200, {6}), CarrierObject("A", 300, 0),
              CarrierObject("B", 310, 0)});
    auto& loader = Get<ResourceLoader>("Loader");
    Carry("A", 3);
    Enter(loader, "A");
    // The second entry comes without an exit in between. It must neither list the carrier twice
    // nor double what it gives per tick.
    Enter(loader, "A");
    EXPECT_EQ(loader.Targets().size(), 1u);
    Step(8);
    EXPECT_EQ(loader.Count(), 1) << "one item a tick, however often it entered";
    // No exit is reported for A, so the loader has to drop it because it is inactive. A still
    // holds 2 of its 3 items, so an unchanged count is not due to empty hands.
    Object("A").SetActive(false);
    Step(30);
    EXPECT_EQ(loader.Count(), 1) << "an inactive carrier gives nothing from afar";
    EXPECT_TRUE(loader.Targets().empty());
    EXPECT_FALSE(loader.IsGathering());
    // A is active again but has not entered again, which leaves B as the one carrier to be served.
    Object("A").SetActive(true);
    Carry("B", 1);
    Enter(loader, "B");
    // No frame runs between B's entry and this call. That B keeps its item shows that entering
    // alone hands nothing over.
    loader.Deactivate();
    Step(30);
    EXPECT_FALSE(loader.IsGathering()) << "a deactivated loader stops its tick";
    EXPECT_EQ(Carried("B"), 1) << "nothing is taken after the switch-off";
}

TEST_F(StorageKindsTest, RegistriesKeepOneMemberPerGoodInRegistrationOrder) {
    LoadWith(
        {StorageObject("Storage", "First Wheat", 200, {2}),
         StorageObject("Storage", "Second Wheat", 210, {2}),
         StorageObject("Storage", "Staff Only", 220, {2},
                       {{"_consumableType", static_cast<int>(ConsumableType::Milk)}, {"_forWorker", false}}),
         StorageObject("ResourceLoader", "Wheat Loader", 230, {2})});
    // The storages come from the scene load. Both wheat outputs hold the same good, and the first
    // one registered keeps the place.
    auto& outputs = _container->Resolve<AvailableStorages<Storage>>();
    EXPECT_EQ(outputs.Available(), std::vector<Storage*>{&Get<Storage>("First Wheat")});
    EXPECT_FALSE(outputs.HasItemOf(ConsumableType::Milk)) << "its only storage is not for workers";
    EXPECT_EQ(_container->Resolve<AvailableStorages<ResourceLoader>>().Of(ConsumableType::Wheat),
              &Get<ResourceLoader>("Wheat Loader"));

    // Made here and not taken from the container, so nothing the scene registered affects the
    // counts below.
    AvailableConsumables goods;
    int announced = 0;
    goods.SuccessAddConsumableEvent.Subscribe([&](ConsumableType) { ++announced; });
    goods.AddConsumable(ConsumableType::Bread);
    goods.AddConsumable(ConsumableType::Bread);
    EXPECT_EQ(announced, 1);

    // The second bread storage is a different object with the same good, so it is turned away
    // without an event.
    AvailableShelfs shelves;
    TestStorage bread(ConsumableType::Bread);
    TestStorage moreBread(ConsumableType::Bread);
    int shelved = 0;
    shelves.SuccessAddEvent.Subscribe([&](BaseStorage&) { ++shelved; });
    shelves.Add(bread);
    shelves.Add(moreBread);
    EXPECT_EQ(shelved, 1);
    EXPECT_TRUE(shelves.HasItemOf(ConsumableType::Bread));

    // Order loaders are kept by object, not by good: two checkouts on one line are both listed,
    // and adding the first again changes nothing.
    ConsumersQueue line;
    FakeCheckout first(line), second(line);
    AvailableOrderLoaders checkouts;
    checkouts.Add(first);
    checkouts.Add(second);
    checkouts.Add(first);
    EXPECT_EQ(checkouts.Available(), (std::vector<IOrderLoader*>{&first, &second}));
}

TEST_F(StorageKindsTest, ASavedPileComesBackAndEveryTakeRewritesTheCount) {
    nlohmann::json saver = {
        {"name", "Saver"},
        {"id", 250},
        {"components", {{{"type", "WheatStorageSaver"}, {"fields", {{"_storage", {{"ref", 200}}}}}}}}};
    std::vector<nlohmann::json> objects = {StorageObject("PaymentStorage", "Saved Pile", 200, {5, 5}), saver};
    StorageData four;
    four._count = 4;
    // The pile's object id followed by "Storage"; the saver's own path is compared with it below.
    const std::string key = "200Storage";
    LoadWith(objects);
    // The wait is needed because the next load reads this key at once and could otherwise run
    // ahead of the write.
    SaveSystem::Saver::SaveAsync(four, key).wait();
    LoadWith(objects);
    auto& pile = Get<PaymentStorage>("Saved Pile");
    EXPECT_EQ(pile.Count(), 4);
    EXPECT_EQ(pile.GetCount(), 4) << "placed objects, not just a number";
    EXPECT_EQ(Get<WheatStorageSaver>("Saver").SavePath(), key);
    // Taking one of the 4 items must bring the saved count to 3 straight away: no frame is stepped
    // before the read.
    pile.GetObject()->ReturnToPool();
    StorageData read;
    ASSERT_TRUE(SaveSystem::Saver::Load(key, read));
    EXPECT_EQ(read._count, 3);
    // This load replaces the scene, so `pile` is not used after it and the storage is looked up
    // again.
    LoadWith(objects);
    EXPECT_EQ(Get<PaymentStorage>("Saved Pile").Count(), 3);
}

TEST_F(StorageKindsTest, AMachinesOutputKeepsRestartingItsMachineUntilDeactivated) {
    LoadWith({StorageObject("Storage", "Output", 200, {10}, {{"_fabric", {{"ref", 261}}}}),
              Helper("FakeFabric", "Mill", 260), CarrierObject("Carrier", 300, 0)});
    auto& output = Get<Storage>("Output");
    auto& mill = Get<FakeFabric>("Mill");
    // Puts the machine into its unfinished cycle first, so the later starts show that the loop
    // does not wait for it to become ready.
    mill.StartProduce();
    output.StartPut();
    Step(60);
    // Sixty frames hold about ten ticks of six frames, so 8 leaves some slack. One of the starts
    // is the test's own.
    EXPECT_GE(mill.starts, 8) << "every tick of the loop restarts the machine, with nobody there";
    output.Deactivate();
    // Read after the deactivation, so only starts that come later would break the comparison.
    const int starts = mill.starts;
    Step(60);
    EXPECT_EQ(mill.starts, starts);
    EXPECT_FALSE(output.IsGathering());
    EXPECT_TRUE(output.IsReady());
}

TEST_F(StorageKindsTest, ALoadersEmptyIndicatorPlaysWhenTheLastItemIsTakenAndStopsOnThePut) {
    LoadWith({StorageObject("ResourceLoader", "Loader", 200, {4}, {{"_emptyIndicator", {{"ref", 271}}}}),
              Helper("CountingIndicator", "Empty Sign", 270), CarrierObject("Carrier", 300, 0)});
    auto& loader = Get<ResourceLoader>("Loader");
    auto& sign = Get<CountingIndicator>("Empty Sign");
    Fill(loader, 1);
    // Takes the only item, and the step from 1 to 0 is what makes the sign play.
    loader.GetObject()->ReturnToPool();
    EXPECT_EQ(sign.plays, 1);
    Carry("Carrier", 1);
    Enter(loader, "Carrier");
    Step(30);
    EXPECT_EQ(loader.Count(), 1);
    // The sign counts from its creation, so the Fill at the beginning and the carrier's put
    // together caused just one stop.
    EXPECT_EQ(sign.stops, 1);
    EXPECT_EQ(sign.plays, 1) << "told of changes only";
}

TEST_F(StorageKindsTest, TargetedWorkersShareTheLoadOfAStorage) {
    LoadWith({StorageObject("Storage", "Output", 200, {10}),
              CarrierObject("W1", 300, 0, 10, "AssistantGatherer"),
              CarrierObject("W2", 310, 0, 10, "AssistantGatherer")});
    auto& output = Get<Storage>("Output");
    for (const char* name : {"W1", "W2"}) {
        auto& worker = Get<AssistantGatherer>(name);
        // The capacity and each worker's pile size are both 10, so two workers need 10 / 2 = 5
        // each.
        worker.SetConsumableType(ConsumableType::Wheat);
        worker.AddStorage(output);
        output.AddTargetedAssistant(worker);
    }
    // W1 is already targeted. Counted again it would be a third worker, and the shares would fall
    // below 5.
    output.AddTargetedAssistant(Get<AssistantGatherer>("W1"));
    EXPECT_EQ(Get<AssistantGatherer>("W1").NeededCount(), 5);
    EXPECT_EQ(Get<AssistantGatherer>("W2").NeededCount(), 5);
    // W1 enters and leaves without a frame in between, so its hands are still empty. Its share
    // goes back to W2, which then needs all 10.
    Enter(output, "W1");
    Leave(output, "W1");
    EXPECT_EQ(Get<AssistantGatherer>("W2").NeededCount(), 10) << "the worker left while it could still take";
}

TEST_F(StorageKindsTest, AnEndlessStorageNeverEmpties) {
    // The storage has no stacks at all, so what the carrier receives cannot come from a stored
    // pile.
    LoadWith({StorageObject("NoLimitWheatStorage", "Endless", 200, {}), CarrierObject("Carrier", 300, 0)});
    auto& endless = Get<NoLimitWheatStorage>("Endless");
    int popped = 0;
    endless.PopedEvent.Subscribe([&] { ++popped; });
    Enter(endless, "Carrier");
    Step(40);
    EXPECT_GE(Carried("Carrier"), 3) << "one item a tick";
    // The count stays at 1 however many items were handed out, and no take is reported as a pop.
    EXPECT_EQ(endless.Count(), 1);
    EXPECT_EQ(popped, 0);
}

} // namespace
