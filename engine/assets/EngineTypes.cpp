#include "engine/assets/EngineTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Context.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<Image>("Image");
    registry.Register<SceneContext>("SceneContext");
    registry.Register<ObjectContext>("ObjectContext");
}

} // namespace engine
