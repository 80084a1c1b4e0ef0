/*
 * Refuses each handed object, but still ends its running tweens.
 */
#include "game/goods/gatherers/CarGatherer.h"

#include "game/goods/objects/BaseCarriedObject.h"

bool CarGatherer::Gather(BaseCarriedObject& carried) {
    carried.KillTweens();
    return false;
}
