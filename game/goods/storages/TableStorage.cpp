/*
 * Counts the goods delivered for one meal and tells carriers whether an order line still wants
 * more.
 */
#include "game/goods/storages/TableStorage.h"

#include "game/customers/Order.h"

#include <algorithm>

void TableStorage::StartMeal(int total) {
    SetCount(0);
    SetMaxCount(total);
}

void TableStorage::EndMeal() {
    ResetPositions();
    SetMaxCount(0);
}

bool TableStorage::NeedConsumable(ConsumableType type, bool isLoad) {
    if (!_orders) {
        return false;
    }
    auto line = std::find_if(_orders->begin(), _orders->end(),
                             [type](const Order* order) { return order->GetConsumableType() == type; });
    if (line == _orders->end()) {
        return false;
    }
    // For a line of 3 with 2 delivered, loading gets false (2 < 2) and delivery true (2 < 3).
    return (*line)->CurrentCount() < (*line)->Count() - (isLoad ? 1 : 0);
}

BaseCarriedObject* TableStorage::GetObject() {
    CarriedObjectsStack* stack = GetCurrentStackForPop();
    BaseCarriedObject* taken = stack ? stack->Pop() : nullptr;
    // Raised even when no stack had anything to give.
    PopedEvent.Raise();
    return taken;
}
