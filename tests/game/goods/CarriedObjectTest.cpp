/*
 * Checks how pooled goods behave across uses: a coin's cost, the state that a return or a new
 * spawn puts back, and the random turn of a laid paper. Each test loads a scene through the shared
 * fixture, changes an object and reads it again after a return or a second placing. Tests that
 * take a coin also give it back to its pool.
 */
#include "GoodsFixture.h"

#include "game/goods/objects/CarriedPaper.h"

#include <cmath>

namespace {

using CarriedObjectTest = GoodsFixture;

TEST_F(CarriedObjectTest, CostIsTheFaceValueTimesTheUnitsItStandsFor) {
    Load(4, 4);
    CarriedMoney& coin = Coin();
    // The face value is 5, so 12 units cost 5 * 12 = 60.
    coin.SetCountPerUnit(12);
    EXPECT_EQ(coin.Cost(), 60);
    coin.ReturnToPool();
}

TEST_F(CarriedObjectTest, WhatOneUseChangedIsResetByTheNextSpawn) {
    Load(4, 4);
    CarriedMoney& coin = Coin();
    engine::IPool* pool = coin.Pool();
    ASSERT_NE(pool, nullptr);
    coin.SetCost(40);
    coin.SetCountPerUnit(3);
    coin.GetTransform().SetLocalScale({0.1f, 0.1f, 0.1f});
    int despawned = 0;
    coin.DespawnedEvent.Subscribe([&](BaseCarriedObject&) { ++despawned; });

    // The return puts back the face value but leaves the unit count at 3, hence 5 * 3 = 15 below;
    // the count falls to 1 only at the next spawn, which then makes the cost 5.
    ASSERT_TRUE(coin.ReturnToPool());
    EXPECT_EQ(despawned, 1);
    EXPECT_EQ(coin.Pool(), nullptr);
    EXPECT_FALSE(coin.GetGameObject().ActiveSelf());
    EXPECT_EQ(coin.Cost(), 15) << "the face value is back while the units wait for the next spawn";
    EXPECT_FALSE(coin.ReturnToPool()) << "an object in its pool has no pool to go back to";

    // The pool may hand out other coins first, so those go back until this same one turns up; a
    // different coin would prove nothing about leftover state.
    CarriedMoney* again = &Coin();
    while (again != &coin) {
        again->ReturnToPool();
        again = &Coin();
    }
    EXPECT_EQ(coin.Cost(), 5);
    EXPECT_EQ(coin.CountPerUnit(), 1);
    EXPECT_EQ(coin.GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(coin.Pool(), pool);
    coin.ReturnToPool();
}

TEST_F(CarriedObjectTest, ACoinsTriggerIsOffOnEverySpawnWithItsOwnRadius) {
    Load(4, 4);
    CarriedMoney& coin = Coin();
    ASSERT_NE(coin.Collider(), nullptr);
    EXPECT_FALSE(coin.Collider()->Enabled()) << "a coin in flight must not be picked up by touch";
    coin.Collider()->SetEnabled(true);
    coin.Collider()->SetRadius(100);
    coin.ReturnToPool();
    EXPECT_FALSE(coin.Collider()->Enabled());
    EXPECT_EQ(coin.Collider()->Radius(), 0.5f);
}

TEST_F(CarriedObjectTest, APaperGetsAFreshYawWithinItsAngleOnEveryPlace) {
    auto sheet = [](const char* name, int id, float angle) {
        return nlohmann::json{
            {"name", name},
            {"id", id},
            {"components", {{{"type", "CarriedPaper"}, {"fields", {{"_randomAngle", angle}}}}}}};
    };
    Load(4, 4, true, {sheet("Still", 20, 0), sheet("Loose", 21, 30)});
    struct Case {
        const char* name;
        float angle;
    };
    for (Case c : {Case{"Still", 0}, Case{"Loose", 30}}) {
        auto& paper = *_engine->Scenes().ActiveScene()->FindByName(c.name)->GetComponent<CarriedPaper>();
        paper.Place();
        float first = paper.GetTransform().LocalEulerAngles().y;
        paper.Place();
        float second = paper.GetTransform().LocalEulerAngles().y;
        for (float yaw : {first, second}) {
            // Euler angles may be read back as 0 to 360, so 350 becomes -10 before it is held
            // against the limit of 30.
            float signedYaw = yaw > 180 ? yaw - 360 : yaw;
            EXPECT_LE(std::abs(signedYaw), c.angle + 0.01f) << c.name;
        }
        if (c.angle == 0) {
            EXPECT_EQ(paper.GetTransform().LocalRotation().w, 1.0f);
        } else {
            EXPECT_NE(first, second);
        }
    }
}

} // namespace
