#include "game/goods/CarGatherer.h"

#include "game/goods/storages/ResourceLoader.h"

bool CarGatherer::Gather(BaseCarriedObject& carried) {
    carried.KillTweens();
    if (_storage) {
        _storage->StartPut();
    }
    return false;
}
