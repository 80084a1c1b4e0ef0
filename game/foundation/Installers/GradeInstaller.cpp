/*
 * Binds the scene's one grade panel as a shared instance, along with its field's place.
 */
#include "game/foundation/Installers/GradeInstaller.h"

#include "engine/inject/Container.h"
#include "game/workplace/grades/GradePanel.h"

void GradeInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(_panel, FieldPlace("_panel"));
}
