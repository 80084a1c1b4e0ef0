/*
 * Hands the scene's single objects to the container as ready instances, then binds the registries
 * by type alone. Each instance goes with the place of its field, so the name given here has to
 * match the one in Describe.
 */
#include "game/foundation/Installers/BindInstaller.h"

#include "game/goods/registries/AvailableConsumables.h"
#include "game/goods/registries/AvailableOrderLoaders.h"
#include "game/goods/registries/AvailableShelfs.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/Storage.h"

void BindInstaller::InstallBindings(engine::Container& container) {
    // The same player is also bound as IPlayerPosition, so code that needs only that interface
    // need not depend on Player.
    container.BindInstance(_player, FieldPlace("_player")).AlsoAs<IPlayerPosition>();
    container.BindInstance(_rewardSpawner, FieldPlace("_rewardSpawner"));
    container.BindInstance(_directCamera, FieldPlace("_directCamera"));
    container.BindInstance(_followCamera, FieldPlace("_followCamera"));
    container.BindInstance(_arrow, FieldPlace("_arrow"));
    container.BindInstance(_menu, FieldPlace("_menu"));
    container.BindInstance(_quest, FieldPlace("_quest"));
    container.BindInstance(_camera, FieldPlace("_camera"));
    // Each template argument makes a separate type, so storages and resource loaders get separate
    // registries.
    container.Bind<AvailableStorages<Storage>>();
    container.Bind<AvailableStorages<ResourceLoader>>();
    container.Bind<AvailableConsumables>();
    container.Bind<AvailableShelfs>();
    container.Bind<AvailableOrderLoaders>();
}
