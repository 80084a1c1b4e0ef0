/*
 * Binds the scene's follow camera and the engine's camera brain as instances, then two camera
 * services by type.
 */
#include "game/foundation/Installers/CinemachineInstaller.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "game/foundation/Camera/FinishedCinemachineBlend.h"
#include "game/foundation/Camera/TransitionQueue.h"

void CinemachineInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(_followCamera, FieldPlace("_followCamera"));
    // The brain comes from the engine's modules, so there is no field place to pass.
    container.BindInstance(GetEngine().Module<engine::CameraBrain>());
    container.Bind<FinishedCinemachineBlend>();
    container.Bind<Tessary::Camera::TransitionQueue>();
}
