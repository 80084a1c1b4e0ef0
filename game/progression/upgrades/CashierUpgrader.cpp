/*
 * Unlocks the checkout's plate before the shared set-up runs, and activates an optional cashier
 * object once the base class has created the assistant.
 */
#include "game/progression/upgrades/CashierUpgrader.h"

#include "game/customers/OrderLoader.h"

IUpgradable* CashierUpgrader::BuildingThing() const {
    return _orderLoader;
}

void CashierUpgrader::SetUpThings() {
    BuildingInfo().ShowPlate();
    BaseWorkerUpgrader::SetUpThings();
}

void CashierUpgrader::CreateAssistant() {
    BaseWorkerUpgrader::CreateAssistant();
    if (_staingCashier) {
        _staingCashier->SetActive(true);
    }
}
