/*
 * Counts one good's items on the cash table, adding one only after the table, asked through
 * PlaceQuery, has placed it.
 */
#include "game/goods/storages/PartCashTableStorage.h"

#include <algorithm>

bool PartCashTableStorage::PushObject(BaseCarriedObject& carried, float jumpForce, float time) {
    if (!PlaceQuery.Raise(carried, jumpForce, time)) {
        return false;
    }
    SetCount(Count() + 1);
    return true;
}

BaseCarriedObject* PartCashTableStorage::GetObject() {
    SetCount(std::max(Count() - 1, 0));
    return nullptr;
}
