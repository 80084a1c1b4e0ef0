#include "game/customers/OrderGenerator.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Composition.h"
#include "game/goods/WalkFixture.h"

#include <deque>
#include <string>
#include <vector>

namespace {

constexpr ConsumableType CORN = ConsumableType::Corn;
constexpr ConsumableType BREAD = ConsumableType::Bread;
constexpr ConsumableType MILK = ConsumableType::Milk;
constexpr ConsumableType WHEAT = ConsumableType::Wheat;

// Draws given by the test, in order; once they run out, the lowest of each range. The line-count
// bounds asked for are kept.
class ScriptedDraws final : public OrderDraws {
  public:
    explicit ScriptedDraws(engine::Random& random) : OrderDraws(random) {}

    int LineCount(int maxExclusive) override {
        lineBounds.push_back(maxExclusive);
        return Next(lines, 1);
    }
    float Weight(float total) override {
        totals.push_back(total);
        return Next(weights, 0.0f);
    }
    int ItemCount(int min, int) override { return Next(items, min); }

    std::deque<int> lines;
    std::deque<float> weights;
    std::deque<int> items;
    std::vector<int> lineBounds;
    std::vector<float> totals;

  private:
    template <class T> static T Next(std::deque<T>& from, T fallback) {
        if (from.empty()) {
            return fallback;
        }
        T value = from.front();
        from.pop_front();
        return value;
    }
};

struct Weight {
    ConsumableType good;
    float weight;
};

// A shop context with a pool of order lines and one generator of the given kind knowing the given
// goods (sprites "<good number>.png"); draws are scripted.
class OrderGeneratorTest : public WalkFixture {
  protected:
    OrderGeneratorTest() { _engine->Module<engine::Composition>(); }

    void Make(const std::string& kind, const std::vector<Weight>& weights, nlohmann::json extra = {},
              bool active = true) {
        nlohmann::json table = nlohmann::json::array();
        for (const Weight& w : weights) {
            table.push_back({{"_consumableType", static_cast<int>(w.good)},
                             {"_orderPartProbability", w.weight},
                             {"_sprite", std::to_string(static_cast<int>(w.good)) + ".png"}});
        }
        nlohmann::json fields = {{"_resourceProbabilities", table}};
        if (extra.is_object()) {
            fields.update(extra);
        }
        LoadText({{"name", "Shop"},
                  {"objects",
                   {{{"name", "Context"},
                     {"id", 1},
                     {"components",
                      {{{"type", "SceneContext"}},
                       {{"type", "ShopInstaller"},
                        {"fields",
                         {{"_order", "prefabs/Order.json"},
                          {"_orderPoolInitialSize", 2},
                          {"_transformGroupName", "Orders"},
                          {"_orderGenerator", {{"ref", 3}}}}}},
                       {{"type", "BindInstaller"}}}}},
                    {{"name", "Generator"},
                     {"id", 2},
                     {"active", active},
                     {"components", {{{"type", kind}, {"id", 3}, {"fields", fields}}}}}}}});
        _generator = &Get<OrderGenerator>("Generator");
        _draws = std::make_unique<ScriptedDraws>(_engine->GetRandom());
        _generator->SetDraws(*_draws);
        _generator->FinishAddConsumableEvent.Subscribe([this] { ++_added; });
        Step();
    }
    // Makes the goods available and takes the newest good out of the way with a throw-away order.
    void Available(const std::vector<ConsumableType>& goods) {
        for (ConsumableType good : goods) {
            _generator->AddConsumable(good);
        }
        ReturnAll(_generator->Generate());
        _draws->lineBounds.clear();
        _draws->totals.clear();
    }
    static void ReturnAll(const OrderGenerator::Lines& lines) {
        for (Order* line : lines) {
            line->ReturnToPool();
        }
    }
    static std::vector<ConsumableType> Goods(const OrderGenerator::Lines& lines) {
        std::vector<ConsumableType> goods;
        for (const Order* line : lines) {
            goods.push_back(line->GetConsumableType());
        }
        return goods;
    }
    // `count` open lines of the good, held by the test.
    OrderGenerator::Lines Open(ConsumableType good, int count) {
        OrderGenerator::Lines held;
        for (int i = 0; i < count; ++i) {
            OrderGenerator::Lines one = _generator->Generate(good);
            held.insert(held.end(), one.begin(), one.end());
        }
        return held;
    }

    OrderGenerator* _generator = nullptr;
    std::unique_ptr<ScriptedDraws> _draws;
    int _added = 0;
};

TEST_F(OrderGeneratorTest, TheNumberOfLinesGrowsWithTheGoodsUpToThree) {
    Make("OrderGenerator", {{CORN, 1}, {BREAD, 1}, {MILK, 1}, {WHEAT, 1}, {ConsumableType::Egg, 1}});
    const std::vector<ConsumableType> goods = {CORN, BREAD, MILK, WHEAT, ConsumableType::Egg};
    const int bounds[] = {1, 2, 3, 4, 4, 4};
    for (std::size_t n = 0; n <= goods.size(); ++n) {
        if (n > 0) {
            _generator->AddConsumable(goods[n - 1]);
        }
        ReturnAll(_generator->Generate());
        EXPECT_EQ(_draws->lineBounds.back(), bounds[n]) << n << " goods available";
    }
    _draws->lines = {3};
    OrderGenerator::Lines order = _generator->Generate();
    EXPECT_EQ(order.size(), 3u);
    ReturnAll(order);
}

struct PickCase {
    float draw;
    ConsumableType expected;
    const char* what;
};

TEST_F(OrderGeneratorTest, ADrawPicksTheFirstGoodWhoseRunningSumReachesIt) {
    Make("OrderGenerator", {{CORN, 0}, {BREAD, 2}, {MILK, 1}});
    Available({CORN, BREAD, MILK});
    const PickCase cases[] = {{0, CORN, "a draw of 0 takes the first good, weight 0 or not"},
                              {0.5f, BREAD, "inside the second good's share"},
                              {2, BREAD, "exactly the end of the second good's share"},
                              {3, MILK, "a draw equal to the total takes the good that reaches it"}};
    for (const PickCase& c : cases) {
        _draws->weights = {c.draw};
        OrderGenerator::Lines order = _generator->Generate();
        EXPECT_EQ(Goods(order), std::vector<ConsumableType>{c.expected}) << c.what;
        EXPECT_EQ(_draws->totals.back(), 3);
        ReturnAll(order);
    }
}

TEST_F(OrderGeneratorTest, LaterDrawsRangeOverTheGoodsLeftAndEachLineCountsItsItems) {
    Make("OrderGenerator", {{CORN, 1}, {BREAD, 2}, {MILK, 4}});
    Available({CORN, BREAD, MILK});
    _draws->lines = {3};
    _draws->weights = {2, 0, 0};
    _draws->items = {4, 1, 3};
    OrderGenerator::Lines order = _generator->Generate();
    EXPECT_EQ(Goods(order), (std::vector<ConsumableType>{BREAD, CORN, MILK}));
    EXPECT_EQ(_draws->totals, (std::vector<float>{7, 5, 4}));
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->Count(), 4);
    EXPECT_EQ(order[2]->ToString(), "0/3");
    EXPECT_EQ(order[0]->Sprite(), "7.png");
    EXPECT_EQ(_generator->OrdersInScene().size(), 3u);
    ReturnAll(order);
    EXPECT_TRUE(_generator->OrdersInScene().empty());
}

TEST_F(OrderGeneratorTest, ACappedGoodFallsThroughToTheNextAndAnOrderEndsWhenAllAreCapped) {
    Make("OrderGenerator", {{CORN, 1}, {BREAD, 1}});
    Available({CORN, BREAD});
    OrderGenerator::Lines corn = Open(CORN, 3);
    _draws->weights = {0.5f};
    OrderGenerator::Lines order = _generator->Generate();
    EXPECT_EQ(Goods(order), std::vector<ConsumableType>{BREAD}) << "three open corn lines";
    ReturnAll(order);

    corn[0]->SetCurrentCount(corn[0]->Count());
    _draws->weights = {0.5f};
    order = _generator->Generate();
    EXPECT_EQ(Goods(order), std::vector<ConsumableType>{CORN}) << "a complete line counts no more";
    ReturnAll(order);

    OrderGenerator::Lines bread = Open(BREAD, 3);
    corn[0]->SetCurrentCount(0);
    _draws->lines = {2};
    EXPECT_TRUE(_generator->Generate().empty()) << "every good capped";
    ReturnAll(corn);
    ReturnAll(bread);
}

TEST_F(OrderGeneratorTest, TheNewestGoodTakesTheNextPickOnceEvenWhenCapped) {
    Make("OrderGenerator", {{CORN, 1}, {BREAD, 1}});
    Available({CORN, BREAD});
    OrderGenerator::Lines bread = Open(BREAD, 3);
    int before = _added;
    _generator->AddConsumable(BREAD);
    EXPECT_EQ(_added, before + 1) << "a good reported again is reported again";
    _draws->weights = {0, 0};
    OrderGenerator::Lines order = _generator->Generate();
    EXPECT_EQ(Goods(order), std::vector<ConsumableType>{BREAD});
    ReturnAll(order);
    _draws->weights = {2};
    EXPECT_TRUE(_generator->Generate().empty())
        << "the push is spent: the draw reaches capped bread, the last good";
    ReturnAll(bread);
}

TEST_F(OrderGeneratorTest, UnknownGoodsAreNeverAnnouncedNorOrdered) {
    Make("OrderGenerator", {{CORN, 1}});
    _generator->AddConsumable(MILK);
    EXPECT_EQ(_added, 0);
    EXPECT_TRUE(_generator->AvailableConsumables().empty());
    EXPECT_TRUE(_generator->Generate().empty());
}

TEST_F(OrderGeneratorTest, StartGoodsAndTheRegistryMakeGoodsAvailable) {
    Make("OrderGenerator", {{CORN, 1}, {BREAD, 1}}, {{"_startConsumables", {static_cast<int>(BREAD)}}});
    EXPECT_EQ(_generator->AvailableConsumables(), std::vector<ConsumableType>{BREAD});
    engine::ContainerOf(Object("Context"))->Resolve<AvailableConsumables>().AddConsumable(CORN);
    EXPECT_EQ(_generator->AvailableConsumables(), (std::vector<ConsumableType>{BREAD, CORN}));
}

TEST_F(OrderGeneratorTest, AGeneratorSwitchedOnLateTakesTheGoodsAnnouncedBeforeOnce) {
    Make("OrderGenerator", {{CORN, 1}, {BREAD, 1}, {MILK, 1}},
         {{"_startConsumables", {static_cast<int>(BREAD)}}}, false);
    AvailableConsumables& registry = engine::ContainerOf(Object("Context"))->Resolve<AvailableConsumables>();
    registry.AddConsumable(CORN);
    registry.AddConsumable(BREAD);
    registry.AddConsumable(WHEAT);
    Object("Generator").SetActive(true);
    Step();
    EXPECT_EQ(_generator->AvailableConsumables(), (std::vector<ConsumableType>{CORN, BREAD}))
        << "announced goods in their order, the start good once, unknown goods left out";
    registry.AddConsumable(MILK);
    EXPECT_EQ(_generator->AvailableConsumables(), (std::vector<ConsumableType>{CORN, BREAD, MILK}));
    EXPECT_EQ(Goods(_generator->Generate()), std::vector<ConsumableType>{MILK})
        << "the newest good comes first";
}

TEST_F(OrderGeneratorTest, AReturnedLineReadsZeroIsCompleteAndKeepsNoHandler) {
    Make("OrderGenerator", {{CORN, 1}});
    Available({CORN});
    for (int use = 0; use < 3; ++use) {
        OrderGenerator::Lines order = _generator->Generate(CORN, 2);
        ASSERT_EQ(order.size(), 1u);
        Order& line = *order[0];
        EXPECT_EQ(line.Count(), 2);
        line.Increment();
        line.Increment();
        line.Increment();
        EXPECT_EQ(line.ToString(), "3/2") << "counting goes on past the wanted count";
        EXPECT_TRUE(line.ReturnToPool());
        EXPECT_EQ(line.ToString(), "0/0");
        EXPECT_TRUE(line.IsComplete());
        EXPECT_FALSE(line.CompletedEvent.HasHandlers()) << "use " << use;
        EXPECT_FALSE(line.ReturnToPool()) << "a returned line has no pool";
    }
    EXPECT_TRUE(_generator->OrdersInScene().empty());
}

TEST_F(OrderGeneratorTest, BigGoodsStandFirstAndAskTwoUntilTheShelfStepIsDone) {
    Make("OrderGenBigConsumablesOrderGenerator", {{CORN, 1}, {BREAD, 1}, {MILK, 1}},
         {{"_bigConsumables", {static_cast<int>(BREAD), static_cast<int>(MILK)}}});
    Available({CORN, BREAD, MILK});
    _draws->lines = {3};
    _draws->weights = {0, 0, 0};
    _draws->items = {4, 4, 4};
    OrderGenerator::Lines order = _generator->Generate();
    EXPECT_EQ(Goods(order), (std::vector<ConsumableType>{MILK, BREAD, CORN}));
    for (const Order* line : order) {
        EXPECT_EQ(line->Count(), 2);
    }
    ReturnAll(order);
    _engine->Prefs().SetInt(OrderGenBigConsumablesOrderGenerator::SHELF_STEP_DONE, 1);
    _draws->items = {3};
    order = _generator->Generate(CORN, 2);
    EXPECT_EQ(order[0]->Count(), 6);
    ReturnAll(order);
}

TEST_F(OrderGeneratorTest, AnUnlimitedGeneratorHasNoCapAndNoNewestGood) {
    Make("UnlimitedOrderGenerator", {{CORN, 1}, {BREAD, 1}});
    _generator->AddConsumable(CORN);
    _generator->AddConsumable(BREAD);
    OrderGenerator::Lines held;
    for (int i = 0; i < 5; ++i) {
        _draws->weights = {0};
        OrderGenerator::Lines order = _generator->Generate();
        EXPECT_EQ(Goods(order), std::vector<ConsumableType>{CORN}) << "order " << i;
        held.insert(held.end(), order.begin(), order.end());
    }
    ReturnAll(held);
}

} // namespace
