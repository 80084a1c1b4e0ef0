/*
 * Hands an icon back to the pool that spawned it.
 */
#include "game/interface/FlyingIcon.h"

bool FlyingIcon::ReturnToPool() {
    if (!_pool) {
        return false;
    }
    _pool->Despawn(*this);
    return true;
}
