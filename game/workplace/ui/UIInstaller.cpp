/*
 * Binds the installer's pointer into the container, naming the field it came from.
 */
#include "game/workplace/ui/UIInstaller.h"

#include "game/progression/pointers/UIPointer.h"

namespace Tessary::UI {

void UIInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(_pointer, FieldPlace("_pointer"));
}

} // namespace Tessary::UI
