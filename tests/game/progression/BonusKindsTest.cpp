/*
 * Loads small scenes with a MoneyBonus or an ATM and checks what each does to the objects it
 * refers to. The money bonus raises the boost of the order loaders listed in its fields and sets
 * it back when it ends; the cash machine draws a sum at each offer, writes it to its label and
 * shows a sign. Objects are linked by number, so a Ref in the fields has to match an id in the
 * scene.
 */
#include "FloorBonusFixture.h"
#include "game/customers/BaseConsumerGenerator.h"
#include "game/customers/OrderGenerator.h"
#include "game/customers/OrderLoader.h"
#include "game/goods/storages/CashTableStorage.h"
#include "game/goods/storages/MoneyStorage.h"
#include "game/progression/bonus/ATM.h"
#include "game/staff/Cashier.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A sales point that needs nothing else of the shop: only its boost matters here.
class LoneOrderLoader final : public OrderLoader {
  public:
    // Reports no fault, and the empty Start below keeps the inherited one from running, so the
    // loader can stand in a scene without its usual partners.
    std::optional<FieldFault> Validate() const override { return std::nullopt; }
    void Start() override {}

    static void Describe(engine::TypeBuilder<LoneOrderLoader>& t) { t.Base<OrderLoader>(); }
};

class BonusKindsTest : public FloorBonusFixture {
  protected:
    // A virtual call made while a base class is being constructed does not reach the override
    // below, so the constructor registers the type as well.
    BonusKindsTest() { _engine->Types().Register<LoneOrderLoader>("LoneOrderLoader"); }
    void SetUpEngine() override {
        FloorBonusFixture::SetUpEngine();
        _engine->Types().Register<LoneOrderLoader>("LoneOrderLoader");
    }

    // Takes the bonus through offer, arrival and watching, in that order. The boost is expected
    // right after it, with no further frame stepped.
    void Take() {
        Floor().Prepare();
        Stand();
        Watch();
    }
};

TEST_F(BonusKindsTest, AMoneyBonusMultipliesWhatCustomersPayUntilItEnds) {
    LoadBonus({.type = "MoneyBonus",
               .fields = {{"_orderLoaders", {Ref(881), Ref(883)}}, {"_costModifier", 2}},
               .objects = {Node("Desk", 880, {{{"type", "LoneOrderLoader"}, {"id", 881}}}),
                           Node("Checkout", 882, {{{"type", "LoneOrderLoader"}, {"id", 883}}})}});
    WaitForFirstAd();
    Take();
    EXPECT_EQ(Get<OrderLoader>("Desk").BoostMoneyCoefficient(), 2);
    EXPECT_EQ(Get<OrderLoader>("Checkout").BoostMoneyCoefficient(), 2);
    StepSeconds(60.1f);
    EXPECT_EQ(Get<OrderLoader>("Desk").BoostMoneyCoefficient(), 1);
    EXPECT_EQ(Get<OrderLoader>("Checkout").BoostMoneyCoefficient(), 1);
}

// With a curve of 0.5 and a sum of at most 1000 spread by a tenth, every offer shows 450 to 550.
TEST_F(BonusKindsTest, ACashMachineShowsASumAroundItsCurveAndHidesItWhenItLeavesTheFloor) {
    LoadBonus(
        {.type = "ATM",
         .fields = {{"_maxReward", 1000},
                    {"_percentage", 0.1},
                    {"_rewardsCoefCurve", {{0, 0.5}, {1, 0.5}}},
                    {"_rewardTexts", {Ref(886)}},
                    {"_rewardNotification", Ref(887)}},
         .objects = {Node("Sum", 885, {{{"type", "Text"}, {"id", 886}}}), {{"name", "Sign"}, {"id", 887}}}});
    EXPECT_FALSE(Shown("Sign"));
    WaitForFirstAd();
    auto& atm = Get<ATM>("Bonus");
    // Both start values lie outside the expected range, so the first draw replaces them.
    float low = 1e9f;
    float high = 0;
    for (int i = 0; i < 40; ++i) {
        // The offer is repeated without an answer in between, and each repeat must succeed and
        // draw a new sum.
        ASSERT_TRUE(atm.Prepare());
        low = std::min(low, atm.Reward());
        high = std::max(high, atm.Reward());
        EXPECT_EQ(Get<engine::Text>("Sum").GetText(),
                  "<sprite=0>" + std::to_string(static_cast<int>(atm.Reward())));
    }
    // Half of 1000 is 500, and a tenth either way gives 450 to 550. A constant 500 would pass
    // these two checks; the bounds 480 and 520 below demand draws well to both sides.
    EXPECT_GE(low, 450);
    EXPECT_LE(high, 550);
    EXPECT_LT(low, 480) << "the draws spread";
    EXPECT_GT(high, 520);
    EXPECT_TRUE(Shown("Sign"));
    Stand();
    Decline();
    EXPECT_FALSE(Shown("Sign"));
}

// Offered while no ad is ready, the machine still counts as offered and shows its sum.
TEST_F(BonusKindsTest, ACashMachineWaitingForAnAdIsOffered) {
    LoadBonus({.type = "ATM",
               .fields = {{"_maxReward", 100},
                          {"_rewardsCoefCurve", {{0, 1}, {1, 1}}},
                          {"_rewardNotification", Ref(887)}},
               .objects = {{{"name", "Sign"}, {"id", 887}}}});
    // Unlike the tests above, nothing waits for the first ad before this offer. The curve is 1 and
    // the scene sets no spread, so the sum must be the full 100.
    EXPECT_TRUE(Get<ATM>("Bonus").Prepare());
    EXPECT_TRUE(Floor().WaitsForAd());
    EXPECT_TRUE(Shown("Sign"));
    EXPECT_FLOAT_EQ(Get<ATM>("Bonus").Reward(), 100);
}

} // namespace
