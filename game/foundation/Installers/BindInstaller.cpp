#include "game/foundation/Installers/BindInstaller.h"

void BindInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(_player, FieldPlace("_player")).AlsoAs<IPlayerPosition>();
    container.BindInstance(_directCamera, FieldPlace("_directCamera"));
    container.BindInstance(_followCamera, FieldPlace("_followCamera"));
    container.BindInstance(_camera, FieldPlace("_camera"));
}
