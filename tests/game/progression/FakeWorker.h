/*
 * Records the speeds and capacities handed to a worker in public vectors, in call order, for tests
 * to read; the remaining overrides do nothing.
 */
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "game/staff/BaseWorkerAI.h"

#include <optional>
#include <vector>

// Stands in for a hired worker: it only takes the values of its lines.
class FakeWorker final : public BaseWorkerAI {
  public:
    std::optional<FieldFault> Validate() const override { return std::nullopt; }
    void Awake() override {}
    void UpgradeSpeed(float speedValue) override { speeds.push_back(speedValue); }
    // The latest speed counts, not a sum; the empty check keeps back() off an empty vector before
    // the first upgrade.
    float CurrentSpeed() const override { return speeds.empty() ? 0 : speeds.back(); }
    void UpgradeCapacity(int capacityValue) override { capacities.push_back(capacityValue); }
    void TurnOnEvents() override {}
    void SelectStorage() override {}
    void TurnOffEvents() override {}
    void GoToLoadPoint() override {}
    StorageWithPath* CurrentPath() const override { return nullptr; }

    static void Describe(engine::TypeBuilder<FakeWorker>&) {}

    std::vector<float> speeds;
    std::vector<int> capacities;
};
