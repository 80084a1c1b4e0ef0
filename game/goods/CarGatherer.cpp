/*
 * Ends the handed object's tweens and refuses it by returning false.
 */
#include "game/goods/CarGatherer.h"

#include "game/goods/BaseCarriedObject.h"

bool CarGatherer::Gather(BaseCarriedObject& carried) {
    carried.KillTweens();
    return false;
}
