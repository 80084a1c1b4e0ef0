#include "game/GameTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/foundation/Boot/Preload.h"
#include "game/foundation/Installers/BindInstaller.h"
#include "game/foundation/Installers/CinemachineInstaller.h"
#include "game/foundation/Installers/ExperienceInstaller.h"
#include "game/foundation/Installers/GoodsPoolsInstaller.h"
#include "game/foundation/Installers/GradeInstaller.h"
#include "game/foundation/Installers/NPCPoolsInstaller.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.Register<Preload>("Preload");
    registry.Register<BindInstaller>("BindInstaller");
    registry.Register<CinemachineInstaller>("CinemachineInstaller");
    registry.Register<ExperienceInstaller>("ExperienceInstaller");
    registry.Register<GradeInstaller>("GradeInstaller");
    registry.Register<NPCPoolsInstaller>("NPCPoolsInstaller");
    registry.Register<ConsumablesPoolsInstallerLevel1>("ConsumablesPoolsInstallerLevel1");
    registry.Register<ConsumablesPoolsInstallerLevel>("ConsumablesPoolsInstallerLevel");
    registry.Register<ConsumablesPoolBreadFabricInstaller>("ConsumablesPoolBreadFabricInstaller");
    registry.Register<ConsumablesPoolBurgerLevelInstaller>("ConsumablesPoolBurgerLevelInstaller");
    registry.Register<ConsumablesPoolCoffeeLevelInstaller>("ConsumablesPoolCoffeeLevelInstaller");
    registry.Register<ConsumablesPoolIceCreamLevelInstaller>("ConsumablesPoolIceCreamLevelInstaller");
    registry.Register<ConsumablesPoolPizzaFabricInstaller>("ConsumablesPoolPizzaFabricInstaller");
    registry.Register<ConsumablesPoolsInstallerLevel2>("ConsumablesPoolsInstallerLevel2");
}
