#include "game/goods/CarGatherer.h"

bool CarGatherer::Gather(BaseCarriedObject& carried) {
    carried.KillTweens();
    if (_storage) {
        _storage->StartPut();
    }
    return false;
}
