#pragma once

#include "game/staff/BaseWorkerAI.h"
#include "game/staff/ConsumableWithPath.h"
#include "game/staff/ITrader.h"

#include <vector>

class OrderLoader;

// A hired cashier. Standing (`_withGathering` false) it walks to its pose at a serving point and
// stays there turned like the pose: at a self-service checkout its presence lets the checkout serve.
class Cashier : public BaseWorkerAI, public ITrader {
  public:
    bool WithGathering() const { return _withGathering; }
    engine::Transform* StandingWaitPoint() const { return _standingWaitPoint; }
    const std::vector<ConsumableWithPath>& StoragesWithPath() const { return _storagesWithPath; }
    OrderLoader* GetOrderLoader() const { return _orderLoader; }
    // The entry in hand: none for a cashier without entries.
    const ConsumableWithPath* CurrentStorage() const { return _currentStorage; }

    // Only the standing cashier is in the game: one set to stock shelves fails the load.
    std::optional<FieldFault> Validate() const override;
    // A standing cashier halts on arrival; its carrier's events stay unwired.
    void Awake() override;
    void Start() override;
    // A standing cashier looks for no job: its place is its pose.
    void TurnOnEvents() override {}
    void SelectStorage() override {}
    void TurnOffEvents() override {}
    void GoToLoadPoint() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseWorkerAI>();
        t.Field("_withGathering", &Cashier::_withGathering)
            .Field("_standingWaitPoint", &Cashier::_standingWaitPoint)
            .Field("_storagesWithPath", &Cashier::_storagesWithPath)
            .Field("_orderLoader", &Cashier::_orderLoader);
    }

  private:
    static constexpr float TURN_DURATION = 0.1f;

    void TurnToWaitPoint();

    bool _withGathering = false;
    engine::Transform* _standingWaitPoint = nullptr;
    std::vector<ConsumableWithPath> _storagesWithPath;
    OrderLoader* _orderLoader = nullptr;
    const ConsumableWithPath* _currentStorage = nullptr;
};
