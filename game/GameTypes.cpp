#include "game/GameTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/foundation/Boot/Preload.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.Register<Preload>("Preload");
}
