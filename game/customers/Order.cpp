/*
 * Formats a line's progress and returns it to its pool.
 */
#include "game/customers/Order.h"

std::string Order::ToString() const {
    return std::to_string(_currentCount) + "/" + std::to_string(_count);
}

bool Order::ReturnToPool() {
    if (!_pool) {
        return false;
    }
    _pool->Despawn(*this);
    return true;
}

void Order::OnDespawned() {
    _currentCount = 0;
    _count = 0;
    // Handlers already see 0/0, which counts as complete.
    CompletedEvent.Raise();
    _pool = nullptr;
}
