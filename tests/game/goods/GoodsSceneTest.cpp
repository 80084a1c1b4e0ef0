/*
 * Loads the GoodsTest scene and lets its farmer harvest a wheat field with no orders from the
 * test. The fixture finds both by object name and watches the wheat pool, so wheat that left the
 * pool can be matched with the farmer's pile once per sample.
 */
#include "GoodsFixture.h"

#include "game/goods/gatherers/HumanGatherer.h"

#include <algorithm>
#include <vector>

namespace {

class GoodsSceneTest : public ::testing::Test {
  protected:
    GoodsSceneTest() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        engine::Scene& scene = *_engine->Scenes().LoadSceneFile("scenes/GoodsTest.json");
        _farmer = scene.FindByName("Farmer")->GetComponent<HumanGatherer>();
        _field = scene.FindByName("Wheat Field")->GetComponent<engine::Collider>();
        engine::Container& container = *engine::ContainerOf(*scene.FindByName("Context"));
        _ledger.Watch(container.Resolve<engine::PooledFactory<CarriedWheat>>());
    }
    void Step(int frames) { _engine.Step(frames, TestEngine::FRAME_TIME); }

    TestEngine _engine{{{}, 1, TYCOON_ASSET_DIR}};
    HumanGatherer* _farmer = nullptr;
    engine::Collider* _field = nullptr;
    PoolLedger _ledger;
};

TEST_F(GoodsSceneTest, TheFarmerHarvestsAtEveryRegrowUntilItsPileIsFull) {
    ASSERT_TRUE(_farmer && _field);
    const CarriedObjectsStack& pile = _farmer->Stack();
    std::vector<int> counts;
    for (int second = 0; second < 8; ++second) {
        Step(60);
        counts.push_back(pile.Count());
        EXPECT_EQ(_ledger.Unaccounted({&pile}), 0) << "second " << second;
    }
    EXPECT_EQ(counts.front(), 1) << "the first touch harvests at once";
    // Equal neighbours count as sorted, so samples without a harvest pass; only a shrinking pile
    // fails.
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_GT(counts[2], counts[0]) << "the regrown plant is harvested again";
    EXPECT_EQ(counts.back(), 4);
    EXPECT_TRUE(pile.MaxIdentifier()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(_field->Enabled()) << "a full carrier does not make the plant regrow";
    // Each object lies on the sizes of those below it: with sizes of 0.2 the heights would be 0,
    // 0.2, 0.4 and 0.6.
    float height = 0;
    for (const BaseCarriedObject* carried : pile.ConsumableObjects()) {
        EXPECT_NEAR(carried->GetTransform().LocalPosition().y, height, 1e-3f);
        height += carried->Size().y;
    }
}

} // namespace
