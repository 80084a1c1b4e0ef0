#include "game/staff/Cashier.h"
#include "game/goods/GoodsFixture.h"
#include "game/goods/NPCMover.h"

namespace {

// A standing cashier at the origin whose pose, at (3, 0, 0), faces east.
class CashierTest : public GoodsFixture {
  protected:
    void LoadCashier(const nlohmann::json& entries) {
        nlohmann::json cashier = {
            {"name", "Cashier"},
            {"id", 400},
            {"children", {{{"name", "CashierHands"}, {"id", 401}, {"position", {0, 1, 0}}}}},
            {"components",
             {{{"type", "NPCMover"}, {"id", 402}},
              {{"type", "AssistantGatherer"},
               {"id", 403},
               {"fields", {{"_stack", {{"_maxSize", 3}, {"_startPoint", {{"ref", 401}}}}}}}},
              {{"type", "Cashier"},
               {"fields",
                {{"_mover", {{"ref", 402}}},
                 {"_gatherer", {{"ref", 403}}},
                 {"_standingWaitPoint", {{"ref", 410}}},
                 {"_storagesWithPath", entries}}}}}}};
        Load(1, 1, false,
             {cashier,
              {{"name", "Pose"}, {"id", 410}, {"position", {3, 0, 0}}, {"rotation", {0, 90, 0}}},
              {{"name", "Counter"}, {"id", 411}}});
        _cashier = &Get<Cashier>("Cashier");
    }
    float Yaw() const { return _cashier->GetTransform().Rotation().EulerAngles().y; }

    Cashier* _cashier = nullptr;
};

TEST_F(CashierTest, AStandingCashierWalksToItsPoseAndTurnsLikeItWithinATenthOnEveryArrival) {
    LoadCashier(
        {{{"_consumableType", static_cast<int>(ConsumableType::Corn)}, {"_loadPoint", {{"ref", 411}}}}});
    ASSERT_EQ(_cashier->Mover().Target(), &Object("Pose").GetTransform());
    EXPECT_EQ(_cashier->WaitPoint(), _cashier->StandingWaitPoint());
    ASSERT_NE(_cashier->CurrentStorage(), nullptr);
    EXPECT_EQ(_cashier->CurrentStorage()->LoadPoint(), &Object("Counter").GetTransform());
    for (int arrival = 0; arrival < 2; ++arrival) {
        _cashier->GetTransform().SetPosition({3, 0, 0});
        Step(6);
        Step(7);
        EXPECT_NEAR(Yaw(), 90, 0.5f) << "arrival " << arrival;
        _cashier->GetTransform().SetRotation(engine::Quaternion::Identity());
        _cashier->GetTransform().SetPosition({0, 0, 0});
        _cashier->Mover().MoveToTarget();
    }
}

TEST_F(CashierTest, AStandingCashierWithoutEntriesHoldsNone) {
    LoadCashier(nlohmann::json::array());
    EXPECT_EQ(_cashier->CurrentStorage(), nullptr);
}

} // namespace
