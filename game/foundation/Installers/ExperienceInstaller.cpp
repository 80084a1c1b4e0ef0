/*
 * Binds three experience services by type, then the scene's level table as an instance.
 */
#include "game/foundation/Installers/ExperienceInstaller.h"

#include "game/progression/experience/Experience.h"
#include "game/progression/experience/HallChanger.h"
#include "game/progression/experience/LevelRewardSequence.h"

void ExperienceInstaller::InstallBindings(engine::Container& container) {
    container.Bind<Exp::Experience>();
    container.Bind<MathSequence::LevelRewardSequence>();
    container.Bind<Tessary::Rewarder::HallChanger>();
    // The table is a value member, not a pointer, so it cannot be null.
    container.BindInstance(_levelDataOnScene);
}
