#include "GoodsFixture.h"

#include "game/goods/AssistantGatherer.h"
#include "game/goods/ConsumableSources.h"

#include <vector>

namespace {

class TestStorage final : public IStorage {
  public:
    explicit TestStorage(ConsumableType type) : _type(type) {}
    ConsumableType GetConsumableType() const override { return _type; }
    bool IsEmpty() const override { return false; }

  private:
    ConsumableType _type;
};

class TestRegistry final : public IAvailableConsumables {
  public:
    void AddConsumable(ConsumableType type) override { added.push_back(type); }
    std::vector<ConsumableType> added;
};

constexpr int CARRIED_MAX = 5;
constexpr int JUMP_FRAMES = 30;

nlohmann::json Carrier(const char* type, const char* name, int id) {
    return {{"name", name},
            {"id", id},
            {"children", {{{"name", std::string(name) + "Hands"}, {"id", id + 1}, {"position", {0, 1, 0}}}}},
            {"components",
             {{{"type", "Animator"}, {"id", id + 2}},
              {{"type", type},
               {"fields",
                {{"_stack", {{"_maxSize", CARRIED_MAX}, {"_startPoint", {{"ref", id + 1}}}}},
                 {"_jumpPower", 1},
                 {"_jumpTime", 0.25},
                 {"_gatheringAnimationLayerIndex", 1},
                 {"_animator", {{"ref", id + 2}}}}}}}}};
}

nlohmann::json Source(const char* type, const char* name, int id, int good) {
    return {{"name", name},
            {"id", id},
            {"position", {3, 0, 3}},
            {"components",
             {{{"type", "SphereCollider"}, {"fields", {{"_isTrigger", true}, {"_radius", 0.5}}}},
              {{"type", type}, {"fields", {{"_consumableType", good}, {"_handSpace", 0.7}}}}}}};
}

class CarrierTest : public GoodsFixture {
  protected:
    void LoadCarriers() {
        Load(1, 1, false,
             {Carrier("HumanGatherer", "Human", 100), Carrier("AssistantGatherer", "Worker", 110),
              Carrier("WaiterGatherer", "Waiter", 120), Source("Wheat", "WheatField", 130, 2),
              Source("Corn", "CornField", 131, 3), Source("Money", "CoinSpot", 132, 1)});
        for (const char* name : {"Human", "Worker", "Waiter"}) {
            _holders.push_back(&Get<BaseGatherer>(name).Stack());
        }
        Get<AssistantGatherer>("Worker").SetConsumableType(ConsumableType::Wheat);
    }
    template <class T> T& Get(const std::string& name) {
        return *_engine->Scenes().ActiveScene()->FindByName(name)->GetComponent<T>();
    }
    void Fill(BaseGatherer& carrier, int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(carrier.Gather(Wheat()));
        }
    }
};

TEST_F(CarrierTest, ASourceGivesAnObjectOfItsGoodAtItsPlace) {
    LoadCarriers();
    struct Case {
        const char* source;
        ConsumableType good;
    };
    for (Case c : {Case{"WheatField", ConsumableType::Wheat}, Case{"CornField", ConsumableType::Corn},
                   Case{"CoinSpot", ConsumableType::Money}}) {
        BaseCarriedObject& taken = Get<BaseConsumableObject>(c.source).Take();
        EXPECT_EQ(taken.GetConsumableType(), c.good) << c.source;
        EXPECT_NE(taken.Pool(), nullptr) << c.source;
        engine::Vector3 at = taken.GetTransform().Position();
        EXPECT_EQ(at.x, 3.0f);
        EXPECT_EQ(at.z, 3.0f);
        taken.ReturnToPool();
    }
}

TEST_F(CarrierTest, ASourceAnnouncesItsGoodOnlyWhenTheSceneHasARegistry) {
    LoadCarriers();
    auto& field = Get<BaseConsumableObject>("CornField");
    field.Build();
    TestRegistry registry;
    field.Constructor({&registry});
    field.Build();
    EXPECT_EQ(registry.added, std::vector<ConsumableType>{ConsumableType::Corn});
}

TEST_F(CarrierTest, WalkingIntoASourceTakesOneObjectWhileThereIsRoom) {
    LoadCarriers();
    auto& human = Get<HumanGatherer>("Human");
    std::vector<ConsumableType> gathered;
    human.GatherEvent.Subscribe([&](ConsumableType t) { gathered.push_back(t); });
    auto& field = *Get<BaseConsumableObject>("WheatField").GetComponent<engine::Collider>();
    human.OnTriggerEnter(field);
    EXPECT_FLOAT_EQ(human.Animator()->GetFloat(HumanGatherer::HAND_SPACE), 0.7f)
        << "the source's, on an empty pile";
    for (int i = 0; i < CARRIED_MAX; ++i) {
        human.OnTriggerEnter(field);
    }
    Step(JUMP_FRAMES);
    EXPECT_EQ(human.Stack().Count(), CARRIED_MAX);
    EXPECT_EQ(gathered.size(), static_cast<std::size_t>(CARRIED_MAX + 1))
        << "touching a source with a full pile still counts as an attempt";
    EXPECT_FLOAT_EQ(human.GatheringLayerWeight(), 1.0f);
    EXPECT_FLOAT_EQ(human.Animator()->GetFloat(HumanGatherer::HAND_SPACE), 1.0f) << "the bottom object's";
    human.Clear();
    Step(JUMP_FRAMES);
    EXPECT_FLOAT_EQ(human.GatheringLayerWeight(), 0.0f);
}

TEST_F(CarrierTest, AWorkerTakesOnlyItsGoodAndReportsAFullLoad) {
    LoadCarriers();
    auto& worker = Get<AssistantGatherer>("Worker");
    int gathered = 0;
    int lastItem = 0;
    worker.GatherEvent.Subscribe([&](ConsumableType) { ++gathered; });
    worker.GatherLastItemEvent.Subscribe([&] { ++lastItem; });
    worker.Gather(Get<BaseConsumableObject>("CornField"));
    EXPECT_EQ(gathered, 0);
    EXPECT_TRUE(worker.Stack().IsEmpty());
    worker.SetNeededCount(2);
    worker.Gather(Wheat());
    EXPECT_EQ(lastItem, 0);
    worker.Gather(Wheat());
    EXPECT_EQ(lastItem, 1) << "the needed count is reached";
    EXPECT_EQ(gathered, 2);
    worker.Clear();
}

TEST_F(CarrierTest, AWorkerTellsWhetherItGaveItsLastItem) {
    LoadCarriers();
    auto& worker = Get<AssistantGatherer>("Worker");
    std::vector<const char*> events;
    worker.PutLastItemEvent.Subscribe([&] { events.push_back("last"); });
    worker.PutNotLastItemEvent.Subscribe([&] { events.push_back("not last"); });
    EXPECT_EQ(worker.PutEndObject(), nullptr);
    Fill(worker, 2);
    BaseCarriedObject* first = worker.Put(ConsumableType::Wheat);
    BaseCarriedObject* second = worker.PutEndObject();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(events, (std::vector<const char*>{"not last", "not last", "last"}));
    first->ReturnToPool();
    second->ReturnToPool();
}

TEST_F(CarrierTest, AFullCarrierRefusesAHandedObjectAndSaysSo) {
    LoadCarriers();
    auto& waiter = Get<BaseGatherer>("Waiter");
    Fill(waiter, CARRIED_MAX);
    int gathered = 0;
    waiter.GatherEvent.Subscribe([&](ConsumableType) { ++gathered; });
    BaseCarriedObject& extra = Milk();
    EXPECT_FALSE(waiter.Gather(extra));
    EXPECT_EQ(gathered, 0);
    extra.ReturnToPool();
    waiter.Clear();
}

struct AvailabilityCase {
    const char* carrier;
    int carried;
    bool loading;
    ConsumableType storageGood;
    bool listed;
    bool available;
};

TEST_F(CarrierTest, AvailabilityFollowsEachKindsRule) {
    LoadCarriers();
    const AvailabilityCase cases[] = {
        // Any carrier: room, or giving.
        {"Human", 0, false, ConsumableType::Milk, false, true},
        {"Human", CARRIED_MAX, false, ConsumableType::Milk, false, false},
        {"Human", CARRIED_MAX, true, ConsumableType::Milk, false, true},
        // A worker of wheat needing 3 with room for 5: its good, listed storages, below its load.
        {"Worker", 2, false, ConsumableType::Wheat, true, true},
        {"Worker", 3, false, ConsumableType::Wheat, true, false},
        {"Worker", 3, true, ConsumableType::Wheat, true, true},
        {"Worker", 0, false, ConsumableType::Milk, true, false},
        {"Worker", 0, true, ConsumableType::Wheat, false, false},
        // A waiter: any good of a listed storage while it has room.
        {"Waiter", 0, false, ConsumableType::Milk, true, true},
        {"Waiter", CARRIED_MAX, false, ConsumableType::Milk, true, false},
        {"Waiter", CARRIED_MAX, true, ConsumableType::Milk, true, true},
        {"Waiter", 0, false, ConsumableType::Milk, false, false},
    };
    Get<AssistantGatherer>("Worker").SetNeededCount(3);
    // Storages by good and by whether the workers were given them.
    TestStorage storages[2][2] = {{TestStorage(ConsumableType::Wheat), TestStorage(ConsumableType::Wheat)},
                                  {TestStorage(ConsumableType::Milk), TestStorage(ConsumableType::Milk)}};
    for (const char* name : {"Worker", "Waiter"}) {
        for (auto& byGood : storages) {
            Get<AssistantGatherer>(name).AddStorage(byGood[1]);
        }
    }
    for (const AvailabilityCase& c : cases) {
        auto& carrier = Get<BaseGatherer>(c.carrier);
        Fill(carrier, c.carried);
        const TestStorage& storage =
            storages[c.storageGood == ConsumableType::Wheat ? 0 : 1][c.listed ? 1 : 0];
        EXPECT_EQ(carrier.IsAvailable(storage, c.loading), c.available)
            << c.carrier << " carrying " << c.carried << (c.loading ? " giving" : " taking");
        carrier.Clear();
    }
}

} // namespace
