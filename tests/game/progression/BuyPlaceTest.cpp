#include "PlaceFixture.h"

#include <cmath>

namespace {

class BuyPlaceTest : public PlaceFixture {
  protected:
    // Enters, stands still and steps until the place stops taking coins; every new label is kept.
    void PayStanding() {
        Enter();
        std::string last = Label();
        StepUntil([&] {
            if (Label() != last) {
                last = Label();
                _labels.push_back(last);
            }
            return Place().CoinsInFlight() == 0 && !Place().Storage()->IsPutting() && Now() > STAND_WAIT * 2;
        });
    }
    float Now() { return _engine->GetTime().GameTime() - _entered; }
    void Enter() {
        _entered = _engine->GetTime().GameTime();
        PlaceFixture::Enter();
    }
    // Steps until the first coin is on its way.
    void StepToFirstCoin() {
        ASSERT_TRUE(StepUntil([&] { return Place().CoinsInFlight() > 0; }));
    }

    float _entered = 0;
};

TEST_F(BuyPlaceTest, ACoinIsWorthTheShareOfATickPlusOneEvenWhenExact) {
    const std::pair<int, int> table[] = {{100, 4}, {90, 4}, {30, 2}, {10, 1}, {1000, 34}};
    for (auto [price, coin] : table) {
        LoadPlace({.price = price});
        EXPECT_EQ(static_cast<int>(Place().CostPerMoney()), coin) << "price " << price;
    }
}

// With stacks or without, coins only jump to the storage and go back to their pool.
TEST_F(BuyPlaceTest, APayDurationOfZeroIsRefusedNamingTheField) {
    LoadPlace({.payDuration = 0});
    auto errors = _engine.LogOf(engine::LogKind::Exception);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("'_payDuration' of the buy place on 'Place' must be above 0"),
              std::string::npos);
}

TEST_F(BuyPlaceTest, APriceIsPaidCoinByCoinAndBuysOnce) {
    for (bool withStacks : {true, false}) {
        SCOPED_TRACE(withStacks ? "with stacks" : "without stacks");
        LoadPlace({.price = 100, .wallet = 200, .withStacks = withStacks});
        EXPECT_TRUE(std::isfinite(Place().Storage()->JumpPower()));
        PayStanding();
        std::vector<std::string> expected;
        for (int left = 96; left >= 0; left -= 4) {
            expected.push_back(std::to_string(left));
        }
        EXPECT_EQ(_labels, expected);
        EXPECT_EQ(Money(), 100);
        EXPECT_EQ(_payed, 1);
        EXPECT_FLOAT_EQ(Fill(), 1);
        ASSERT_TRUE(StepUntil([&] { return _built > 0; }));
        Step(120);
        EXPECT_EQ(_fullBuyed, 1);
        EXPECT_EQ(_built, 1);
        EXPECT_EQ(Place().Storage()->Count(), 0);
    }
}

TEST_F(BuyPlaceTest, AnEmptiedWalletStopsThePaymentAndTheRestIsSaved) {
    LoadPlace({.price = 7, .wallet = 3});
    PayStanding();
    EXPECT_EQ(_labels, (std::vector<std::string>{"6", "5", "4"}));
    EXPECT_EQ(Money(), 0);
    Exit();
    Step();
    EXPECT_EQ(StoredCost(), 4);
    EXPECT_EQ(StoredMoney(), 0);
    EXPECT_FALSE(MachineObject().ActiveSelf());
}

TEST_F(BuyPlaceTest, ASteeringPlayerPaysNothingUntilItStandsStill) {
    LoadPlace();
    _player->Mover().IsActive().SetValue(true);
    Enter();
    Step(4 * 60);
    EXPECT_EQ(Money(), 200);
    EXPECT_EQ(Cost(), 100);
    _player->Mover().IsActive().SetValue(false);
    Step(static_cast<int>(STAND_WAIT * 60) + 2);
    EXPECT_LT(Money(), 200);
    // Once coins flow, steering inside the place does not stop them.
    _player->Mover().IsActive().SetValue(true);
    ASSERT_TRUE(StepUntil([&] { return Cost() == 0; }));
    EXPECT_EQ(Money(), 100);
}

TEST_F(BuyPlaceTest, ACoinInFlightWhenThePlayerLeavesStillLands) {
    LoadPlace();
    Enter();
    StepToFirstCoin();
    Exit();
    EXPECT_EQ(Money(), 196);
    EXPECT_EQ(Cost(), 100);
    Step(30);
    EXPECT_EQ(Cost(), 96);
    EXPECT_EQ(Place().CoinsInFlight(), 0);
    EXPECT_EQ(Money(), 196);
}

// The coin value stays the one of the scene price; a bought place takes nothing more.
TEST_F(BuyPlaceTest, AReloadedPlaceChargesOnlyWhatWasLeft) {
    LoadPlace({.price = 100, .wallet = 60});
    PayStanding();
    Exit();
    EXPECT_EQ(Cost(), 40);
    RestartPlace();
    EXPECT_EQ(Cost(), 40);
    EXPECT_EQ(Label(), "40");
    EXPECT_FLOAT_EQ(Fill(), 0.6f);
    EXPECT_EQ(static_cast<int>(Place().CostPerMoney()), 4);
    _wallet->Pay(-100);
    PayStanding();
    EXPECT_EQ(_labels.size(), 10u);
    EXPECT_EQ(Money(), 60);
    EXPECT_EQ(Cost(), 0);
    ASSERT_TRUE(StepUntil([&] { return _built > 0; }));
    Exit();
    Step(60);

    RestartPlace();
    EXPECT_TRUE(MachineObject().ActiveSelf());
    EXPECT_EQ(Label(), "0");
    PayStanding();
    EXPECT_EQ(Money(), 60);
    EXPECT_EQ(_payed, 0);
}

TEST_F(BuyPlaceTest, ASceneWithoutAPriceBuysAtItsSetUpAndShowsTheFillFull) {
    LoadPlace({.price = 0, .wallet = 10});
    EXPECT_TRUE(MachineObject().ActiveSelf());
    EXPECT_FALSE(Place().Enabled());
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_EQ(Label(), "0");
    ASSERT_TRUE(StepUntil([&] { return _built > 0; }));
    EXPECT_EQ(Money(), 10);
}

// A coin in flight when its landing can no longer happen goes back to the wallet, saved at once,
// whether or not the avatar is hunting the thief, and back to its pool; nothing is lost.
TEST_F(BuyPlaceTest, ACoinThatCannotLandAnyMoreIsGivenBack) {
    struct Case {
        const char* name;
        bool catchMode;
    };
    for (const Case& c : {Case{"the place is switched off", false}, Case{"in catch mode", true}}) {
        SCOPED_TRACE(c.name);
        LoadPlace();
        Enter();
        StepToFirstCoin();
        if (c.catchMode) {
            _player->EnableCatcherMode();
        }
        Object("Place").SetActive(false);
        EXPECT_EQ(Money(), 200);
        EXPECT_EQ(StoredMoney(), 200);
        EXPECT_EQ(Place().CoinsInFlight(), 0);
        EXPECT_EQ(static_cast<int>(Place().BufferCost()), 100);
        Step(30);
        EXPECT_EQ(Cost(), 100);
    }
}

TEST_F(BuyPlaceTest, ATeardownDuringAFlightKeepsWalletAndPriceAcrossASave) {
    LoadPlace();
    Enter();
    StepToFirstCoin();
    Step(10);
    ASSERT_GT(Place().CoinsInFlight(), 0);
    RestartPlace();
    // What left the wallet is exactly what the price went down by.
    EXPECT_LT(Cost(), 100);
    EXPECT_EQ(200 - Money(), 100 - Cost());
}

} // namespace
