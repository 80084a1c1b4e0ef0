/*
 * Applies an effect once the ground activator has activated and takes it back once it has
 * finished. Undo does not divide the modifier out: money returns to a factor of 1 and speeds to
 * the upgraders' values. Only workers need a memory of their own, for those with no upgrader to
 * ask.
 */
#include "game/progression/bonus/FloorBonuses.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>

void TimedFloorBonus::Activate() {
    BaseBonusWithGroundActivator::Activate();
    Apply();
}

void TimedFloorBonus::Finish() {
    BaseBonusWithGroundActivator::Finish();
    Undo();
}

void MoneyBonus::Apply() {
    for (OrderLoader* loader : _orderLoaders) {
        loader->BoostMoney(_costModifier);
    }
}

void MoneyBonus::Undo() {
    for (OrderLoader* loader : _orderLoaders) {
        loader->BoostMoney(1);
    }
}

void FabricsSpeedBonus::Apply() {
    // Pairs go by index, so with five machines and three upgraders only the first three speed up.
    const std::size_t count = std::min(_fabrics.size(), _fabricUpgraders.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Built on the upgrader's value, not the running speed: 3 with a modifier of 2 gives 6
        // however often it is applied.
        _fabrics[i]->UpgradeSpeed(_fabricUpgraders[i]->CurrentFabricSpeedValue() * _speedModifier);
    }
}

void FabricsSpeedBonus::Undo() {
    for (FabricUpgrader* upgrader : _fabricUpgraders) {
        upgrader->SetCurrentBuildingSpeed();
    }
}

void PlayerSpeedBonus::Apply() {
    if (!_player) {
        return;
    }
    if (engine::NavMeshAgent* agent = _player->Mover().Agent()) {
        // Built on the live speed, so grants stack: at 1.5, a speed of 4 becomes 6 and then 9.
        _player->UpgradeSpeed(agent->Speed() * _speedModifier);
    }
}

void PlayerSpeedBonus::Undo() {
    if (_playerUpgrader) {
        _playerUpgrader->SetCurrentPlayerSpeed();
    }
}

void WorkersSpeedBonus::Apply() {
    for (BaseWorkerAI* worker : _workers) {
        if (!worker || !worker->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        const float speed = worker->CurrentSpeed();
        // Only the first speed is kept. A second Apply before Undo sees the raised one, and
        // storing that would leave the worker fast for good.
        const bool known = std::any_of(_boosted.begin(), _boosted.end(),
                                       [worker](const auto& boosted) { return boosted.first == worker; });
        if (!known) {
            _boosted.emplace_back(worker, speed);
        }
        worker->UpgradeSpeed(speed * _speedModifier);
    }
}

void WorkersSpeedBonus::Undo() {
    for (const auto& [worker, before] : _boosted) {
        if (BaseWorkerUpgrader* upgrader = UpgraderOf(*worker)) {
            upgrader->SetCurrentWorkerSpeed();
        } else {
            worker->UpgradeSpeed(before);
        }
    }
    // The next Apply must record fresh speeds.
    _boosted.clear();
}

BaseWorkerUpgrader* WorkersSpeedBonus::UpgraderOf(const BaseWorkerAI& worker) const {
    for (FabricUpgrader* upgrader : _fabricUpgraders) {
        if (upgrader && upgrader->Worker() == &worker) {
            return upgrader;
        }
    }
    for (CashierUpgrader* upgrader : _cashierUpgraders) {
        if (upgrader && upgrader->Worker() == &worker) {
            return upgrader;
        }
    }
    return nullptr;
}
