/*
 * Checks the player's wallet and carried pile against three witnesses: the value in memory, the
 * stored record and the events raised. Payments are stored at once, while collected coins wait for
 * a quiet second or the end of the scene, so many tests count frames around that moment. Records
 * are seeded before the player is loaded, and restarting shows what was really kept. The other
 * tests cover which storages the player may use, what catch mode blocks and when gain labels
 * appear.
 */
#include "PlayerFixture.h"
#include "TestStorage.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();
constexpr int INT_MIN_VALUE = std::numeric_limits<int>::min();
constexpr int FRAMES_PER_SECOND = 60;

class WalletTest : public PlayerFixture {
  protected:
    // Corn gets its own factory and each other type yields wheat, so a test wanting a third good
    // must extend this. The cast gives both branches the same reference type.
    void Carry(ConsumableType type, int count) {
        for (int i = 0; i < count; ++i) {
            BaseCarriedObject& carried =
                type == ConsumableType::Corn
                    ? static_cast<BaseCarriedObject&>(Factory<CarriedCorn>().Create())
                    : Wheat();
            ASSERT_TRUE(_wallet->Gather(carried));
        }
    }
    // Pays the difference: from 80 to 50 is a payment of 30, from 0 to 20 one of -20, which adds
    // money. It is a real payment, so it also stores the wallet and raises events.
    void SetWallet(int money) { _wallet->Pay(_wallet->Money() - BigIdleInt(money)); }
    // Has to run before LoadPlayer, which reads the record.
    void Seed(int money) {
        PlayerGathererModel model;
        model._money = money;
        SaveSystem::Saver::SaveAsync(model, SAVE_KEY);
    }
    // Counts the whole log so far, so callers compare two readings.
    int Warnings() const { return static_cast<int>(_engine.LogOf(engine::LogKind::Warning).size()); }
};

TEST_F(WalletTest, ANewGameStartsWithItsInitialMoneySavedAtOnce) {
    struct Case {
        const char* name;
        bool foreignRecord;
    };
    // The case without a record must come first, because each load leaves one behind.
    for (Case c : {Case{"no record", false}, Case{"a record of another class under the key", true}}) {
        if (c.foreignRecord) {
            StorageModel other;
            other._count = 9;
            SaveSystem::Saver::SaveAsync(other, SAVE_KEY);
        }
        const std::size_t errors = _engine.LogOf(engine::LogKind::Error).size();
        LoadPlayer();
        EXPECT_EQ(Money(), 50) << c.name;
        EXPECT_EQ(StoredMoney(), 50) << c.name;
        EXPECT_EQ(Get<engine::Text>("MoneyText").GetText(), "50") << c.name;
        EXPECT_EQ(_engine.LogOf(engine::LogKind::Error).size() - errors, c.foreignRecord ? 1u : 0u) << c.name;
    }
}

TEST_F(WalletTest, MoneyCollectedAndSpentIsRestoredAfterARestart) {
    LoadPlayer();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(_wallet->Gather(CoinOf(10)));
    }
    EXPECT_EQ(Money(), 80);
    Step(SETTLE_FRAMES);
    EXPECT_EQ(_ledger.Out(), 0) << "every collected coin flew in and went back to its pool";
    Restart();
    EXPECT_EQ(Money(), 80);
    _wallet->Pay(30);
    // Restarting with no step in between shows that a payment is stored at once.
    Restart();
    EXPECT_EQ(Money(), 50);
    EXPECT_EQ(Get<engine::Text>("MoneyText").GetText(), "50");
}

TEST_F(WalletTest, ACollectedCoinFliesIntoTheHandsAndThenBackToItsPool) {
    LoadPlayer();
    CarriedMoney& coin = CoinOf(5);
    coin.GetTransform().SetPosition({0, 0, 5});
    _wallet->Gather(coin);
    const engine::Vector3 hands = Object("PlayerHands").GetTransform().Position();
    float closest = (coin.GetTransform().Position() - hands).Magnitude();
    for (int i = 0; i < SETTLE_FRAMES && coin.GetGameObject().ActiveSelf(); ++i) {
        Step();
        // The nearest approach is tracked in each frame, since the coin's place after it returns
        // to the pool says nothing about its flight.
        closest = std::min(closest, (coin.GetTransform().Position() - hands).Magnitude());
    }
    EXPECT_LT(closest, 0.5f);
    EXPECT_FALSE(coin.GetGameObject().ActiveSelf());
    EXPECT_EQ(_ledger.Out(), 0);
}

TEST_F(WalletTest, CoinsCollectedInARowAreSavedOnceAfterTheLastOne) {
    LoadPlayer();
    int changes = 0;
    _wallet->MoneyChangedEvent.Subscribe([&changes] { ++changes; });
    const int apart = FRAMES_PER_SECOND / 10;
    for (int i = 0; i < 10; ++i) {
        _wallet->Gather(CoinOf(5));
        Step(apart);
    }
    // The last coin was taken 6 frames ago, so 52 more make 58, just short of a second. The 3
    // frames further down make 61 and the save is due. By then the first coin is nearly two
    // seconds old, so the wait must start again with each coin.
    Step(FRAMES_PER_SECOND - apart - 2);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(StoredMoney(), 50);
    Step(3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(StoredMoney(), 100);
    Step(SETTLE_FRAMES);
}

TEST_F(WalletTest, MoneyCollectedJustBeforeTheSceneEndsIsKept) {
    struct Case {
        const char* name;
        bool switchLevel;
    };
    for (Case c : {Case{"a level switch", true}, Case{"quitting the game", false}}) {
        LoadPlayer();
        // The second pass would otherwise start from the 55 that the first one stored.
        SetWallet(50);
        _wallet->Gather(CoinOf(5));
        // One frame is far less than the quiet second, so the money can be kept only if the ending
        // scene stores it.
        Step();
        if (c.switchLevel) {
            SwitchScene();
        }
        Restart();
        EXPECT_EQ(Money(), 55) << c.name;
        Step(SETTLE_FRAMES);
    }
}

TEST_F(WalletTest, AWalletBeyondTheSavedRangeStaysAtTheLimitAndIsLoggedOnce) {
    struct Case {
        const char* name;
        int stored;
        int change;
        int expected;
    };
    const Case cases[] = {
        {"coins beyond the maximum", INT_MAX_VALUE - 3, 10, INT_MAX_VALUE},
        {"a payment below the minimum", INT_MIN_VALUE + 3, -10, INT_MIN_VALUE},
    };
    for (const Case& c : cases) {
        Seed(c.stored);
        LoadPlayer();
        const int before = Warnings();
        // The first change already passes the limit: 3 below the maximum plus 10 would be 7 above
        // it. The second pushes against the limit again and must not log another warning.
        for (int i = 0; i < 2; ++i) {
            if (c.change > 0) {
                _wallet->Gather(CoinOf(c.change));
            } else {
                _wallet->Pay(-c.change);
            }
        }
        EXPECT_EQ(Money(), c.expected) << c.name;
        EXPECT_EQ(Warnings() - before, 1) << c.name;
        // Coins are stored after a delay, so the record is read only once that has run out.
        Step(SETTLE_FRAMES);
        EXPECT_EQ(StoredMoney(), c.expected) << c.name;
    }
    Seed(INT_MAX_VALUE - 3);
    LoadPlayer();
    // A negative payment adds money, and it has to stop at the same limit as a coin.
    _wallet->Pay(-10);
    EXPECT_EQ(Money(), INT_MAX_VALUE) << "a reward paid in";
}

TEST_F(WalletTest, GivingMoneyTakesACoinOfAtMostTheWalletAndSavesAtOnce) {
    struct Case {
        int wallet;
        int asked;
        int coin;
    };
    LoadPlayer();
    std::vector<ConsumableType> popped;
    int changes = 0;
    _wallet->PopedEvent.Subscribe([&popped](ConsumableType type) { popped.push_back(type); });
    // The coin is worth the amount asked, cut to what the wallet holds and never below zero.
    // Asking 10 of 4 gives 4, while a wallet of -3 gives a coin worth 0 and stays at -3. Even then
    // a coin is handed out and reported, not null.
    for (Case c : {Case{4, 10, 4}, Case{0, 10, 0}, Case{20, 5, 5}, Case{20, -5, 0}, Case{-3, 10, 0}}) {
        SetWallet(c.wallet);
        popped.clear();
        // Subscribed after SetWallet, whose payment raises this event too, and removed before the
        // next case sets its wallet.
        auto token = _wallet->MoneyChangedEvent.Subscribe([&changes] { ++changes; });
        changes = 0;
        CarriedMoney* coin = _wallet->GiveMoney(c.asked);
        _wallet->MoneyChangedEvent.Unsubscribe(token);
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->Cost(), c.coin) << c.wallet << " asked " << c.asked;
        EXPECT_EQ(Money(), c.wallet - c.coin) << c.wallet << " asked " << c.asked;
        EXPECT_EQ(StoredMoney(), c.wallet - c.coin);
        EXPECT_EQ(coin->GetTransform().Position().z, 1.0f) << "the coin starts at the gather place";
        EXPECT_EQ(popped, std::vector<ConsumableType>{ConsumableType::Money});
        EXPECT_EQ(changes, 0) << "the change is told when the avatar leaves the place";
        coin->ReturnToPool();
    }
}

TEST_F(WalletTest, ACoinWorthNothingIsNeitherCountedNorTaken) {
    LoadPlayer();
    int gathered = 0;
    _wallet->GatherEvent.Subscribe([&gathered](ConsumableType) { ++gathered; });
    CarriedMoney& coin = CoinOf(0);
    // GatherCoin is called directly, and a worthless coin stays out of the pool, so the test
    // returns it at the end.
    _wallet->GatherCoin(coin);
    Step(SETTLE_FRAMES);
    EXPECT_EQ(Money(), 50);
    EXPECT_EQ(gathered, 0);
    EXPECT_EQ(_ledger.Out(), 1) << "the coin stays where it is";
    coin.ReturnToPool();
}

TEST_F(WalletTest, StoragesOfAnotherGoodSwapThePileOnlyWhenThereIsSomethingToTake) {
    struct Case {
        const char* name;
        ConsumableType good;
        bool storageEmpty;
        bool loading;
        int carried;
        bool available;
        int carriedAfter;
    };
    // IsAvailable does more than answer: if the player comes to take another good and the storage
    // has some, it drops the pile. Two wheat at a filled milk storage become 0, but stay 2 if it
    // is empty or if the player is giving. A full pile of 3 blocks taking more wheat, but neither
    // giving it nor taking money.
    const Case cases[] = {
        {"a milk storage with milk drops the wheat", ConsumableType::Milk, false, false, 2, true, 0},
        {"an empty milk storage keeps the wheat", ConsumableType::Milk, true, false, 2, true, 2},
        {"a milk loader never drops anything", ConsumableType::Milk, false, true, 2, true, 2},
        {"an empty paper storage never drops anything", ConsumableType::EmptyPaper, false, false, 2, true, 2},
        {"a wheat storage with a full pile", ConsumableType::Wheat, false, false, 3, false, 3},
        {"a wheat loader with a full pile", ConsumableType::Wheat, false, true, 3, true, 3},
        {"a money storage with a full pile", ConsumableType::Money, false, false, 3, true, 3},
    };
    for (const Case& c : cases) {
        // A fresh player for each case, so that no pile is left over from the one before.
        LoadPlayer();
        Carry(ConsumableType::Wheat, c.carried);
        TestStorage storage(c.good, c.storageEmpty);
        EXPECT_EQ(_wallet->IsAvailable(storage, c.loading), c.available) << c.name;
        EXPECT_EQ(_wallet->Stack().Count(), c.carriedAfter) << c.name;
        Step(SETTLE_FRAMES);
    }
}

TEST_F(WalletTest, ALimitedGoodIsTakenOnlyUntilTheLimitIsCarried) {
    PlayerSetup setup;
    // The limit of 2 is below the pile's size of 5, so the refusal at two corn cannot come from a
    // full pile.
    setup.carriedMax = 5;
    setup.cornLimit = 2;
    LoadPlayer(setup);
    TestStorage corn(ConsumableType::Corn, false);
    Carry(ConsumableType::Corn, 1);
    EXPECT_TRUE(_wallet->IsAvailable(corn, false));
    Carry(ConsumableType::Corn, 1);
    EXPECT_FALSE(_wallet->IsAvailable(corn, false));
    EXPECT_TRUE(_wallet->IsAvailable(corn, true)) << "giving is never limited";
    Step(SETTLE_FRAMES);
}

TEST_F(WalletTest, InCatchModeNoGoodsChangeHandsButPaymentsStillCount) {
    LoadPlayer();
    Carry(ConsumableType::Wheat, 1);
    Step(SETTLE_FRAMES);
    _wallet->TurnCatcher(true);
    TestStorage money(ConsumableType::Money, false);
    // An ordinary storage: the second argument of IsAvailable is what makes it a place to give
    // wheat to.
    TestStorage loader(ConsumableType::Wheat, false);
    EXPECT_FALSE(_wallet->IsAvailable(money, false));
    EXPECT_FALSE(_wallet->IsAvailable(loader, true));
    CarriedMoney& coin = CoinOf(10);
    EXPECT_FALSE(_wallet->Gather(coin));
    EXPECT_EQ(_wallet->GiveMoney(5), nullptr);
    EXPECT_EQ(_wallet->Put(ConsumableType::Wheat), nullptr);
    EXPECT_EQ(_wallet->PutEndObject(), nullptr);
    EXPECT_EQ(Money(), 50);
    EXPECT_FALSE(Object("PlayerHands").ActiveSelf()) << "the pile is hidden";
    EXPECT_TRUE(Object("CatchObject").ActiveSelf());
    // The wallet refused this coin, so it is still the test's to give back.
    coin.ReturnToPool();

    _wallet->Pay(20);
    EXPECT_EQ(Money(), 30) << "a purchase made meanwhile is paid for";
    EXPECT_EQ(StoredMoney(), 30);

    _wallet->Catch();
    EXPECT_TRUE(Animator().GetBool(PlayerGatherer::IS_CATCH));
    // 0.2 s is 12 frames, and one more lets the catch end and normal handling return.
    Step(static_cast<int>(0.2f * FRAMES_PER_SECOND) + 1);
    EXPECT_TRUE(_wallet->Available());
    EXPECT_FALSE(Animator().GetBool(PlayerGatherer::IS_CATCH));
    EXPECT_TRUE(Object("PlayerHands").ActiveSelf());
    EXPECT_FALSE(Object("CatchObject").ActiveSelf());
    EXPECT_TRUE(_wallet->IsAvailable(money, false));
    Step(SETTLE_FRAMES);
    EXPECT_FLOAT_EQ(_wallet->CatchingLayerWeight(), 0);
    EXPECT_FLOAT_EQ(_wallet->GatheringLayerWeight(), 1) << "the arms hold the wheat again";
}

TEST_F(WalletTest, TheWalletTellsItsChangesOnlyAtTheirDueMoments) {
    LoadPlayer();
    int changes = 0;
    int payments = 0;
    _wallet->MoneyChangedEvent.Subscribe([&changes] { ++changes; });
    _wallet->PayedEvent.Subscribe([&payments, &changes] {
        // Runs inside Pay, so it sees how many changes had been told at the moment the payment was
        // reported.
        EXPECT_EQ(changes, 1) << "the change comes first";
        ++payments;
    });
    _wallet->Pay(10);
    EXPECT_EQ(payments, 1);
    _wallet->ExitMoneyChangeZone();
    EXPECT_EQ(changes, 2);

    const int delayFrames = static_cast<int>(NOTIFICATION_DELAY * FRAMES_PER_SECOND);
    _wallet->SetGatheredMoneyCount(0);
    _wallet->PushMoneyNotification();
    Step(delayFrames + 2);
    EXPECT_FALSE(Get<MoneyNotification>("Label1").InProcess()) << "nothing was handed over";
    EXPECT_EQ(changes, 2);

    _wallet->SetGatheredMoneyCount(7);
    _wallet->PushMoneyNotification();
    // The label is checked 2 frames before the delay ends and again 2 frames after it, which pins
    // the moment without relying on the exact frame.
    Step(delayFrames - 2);
    EXPECT_FALSE(Get<MoneyNotification>("Label1").InProcess());
    Step(4);
    EXPECT_TRUE(Get<MoneyNotification>("Label1").InProcess());
    EXPECT_EQ(Get<MoneyNotification>("Label1").MoneyCounter().GetText(), "+7");
    EXPECT_EQ(_wallet->GatheredMoneyCount(), 0);
    EXPECT_EQ(changes, 3);
    Step(FRAMES_PER_SECOND);
    EXPECT_FALSE(Get<MoneyNotification>("Label1").InProcess()) << "the label goes after its flight";
}

TEST_F(WalletTest, WhileHandOversKeepComingEachShowsItsGainAfterTheDelay) {
    LoadPlayer();
    int changes = 0;
    _wallet->MoneyChangedEvent.Subscribe([&changes] { ++changes; });
    const int delayFrames = static_cast<int>(NOTIFICATION_DELAY * FRAMES_PER_SECOND);
    const int every = 6; // a hand-over every 0.1 s, for longer than the delay
    std::vector<int> shownAt;
    // With a delay of 60 frames, for example, the loop covers frames 0 to 116. Hand-overs made at
    // 0, 6, ... 54 come due from about 60 to 114, which is 60 / 6 = 10 changes. Stopping 3 frames
    // early keeps the next one, due near 120, out of the count.
    for (int frame = 0; frame < 2 * delayFrames - 3; ++frame) {
        if (frame % every == 0) {
            // Adds to what is still waiting to be shown, as a plain 5 would overwrite gains not
            // yet on a label.
            _wallet->SetGatheredMoneyCount(_wallet->GatheredMoneyCount() + 5);
            _wallet->PushMoneyNotification();
        }
        Step();
        if (Get<MoneyNotification>("Label1").InProcess() && shownAt.empty()) {
            shownAt.push_back(frame);
        }
    }
    ASSERT_EQ(shownAt.size(), 1u) << "a gain label shows while coins keep arriving";
    EXPECT_NEAR(shownAt[0], delayFrames, 1) << "the first hand-over's delay, not the last one's";
    EXPECT_EQ(changes, delayFrames / every) << "one change per hand-over whose delay has passed";
}

TEST_F(WalletTest, HandOversAreReportedWithTheirGood) {
    LoadPlayer();
    std::vector<ConsumableType> pushed;
    std::vector<ConsumableType> popped;
    _wallet->PushedEvent.Subscribe([&pushed](ConsumableType type) { pushed.push_back(type); });
    _wallet->PopedEvent.Subscribe([&popped](ConsumableType type) { popped.push_back(type); });
    // Asked with empty hands, this returns null and raises no event. The same request further
    // down, with wheat in hand, also returns null but is reported as Milk, which is why Milk
    // appears once among the popped goods.
    EXPECT_EQ(_wallet->Put(ConsumableType::Milk), nullptr);
    Carry(ConsumableType::Wheat, 2);
    _wallet->Gather(CoinOf(5));
    EXPECT_EQ(_wallet->Put(ConsumableType::Milk), nullptr);
    // The coin was gathered last, yet wheat is given: money is reported as pushed but does not
    // join the pile.
    BaseCarriedObject* given = _wallet->PutEndObject();
    ASSERT_NE(given, nullptr);
    given->ReturnToPool();
    EXPECT_EQ(pushed, (std::vector<ConsumableType>{ConsumableType::Wheat, ConsumableType::Wheat,
                                                   ConsumableType::Money}));
    EXPECT_EQ(popped, (std::vector<ConsumableType>{ConsumableType::Milk, ConsumableType::Wheat}))
        << "asking a carrying player for a good it lacks counts as a try";
    Step(SETTLE_FRAMES);
}

} // namespace
