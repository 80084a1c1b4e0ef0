/*
 * Keeps a list of goods free of duplicates by searching it before each append.
 */
#include "game/goods/registries/AvailableConsumables.h"

#include <algorithm>

void AvailableConsumables::AddConsumable(ConsumableType type) {
    if (HasItemOf(type)) {
        return;
    }
    // Stored before the event, so a listener that asks HasItemOf already finds the good.
    _availableConsumables.push_back(type);
    SuccessAddConsumableEvent.Raise(type);
}

bool AvailableConsumables::HasItemOf(ConsumableType type) const {
    return std::find(_availableConsumables.begin(), _availableConsumables.end(), type) !=
           _availableConsumables.end();
}
