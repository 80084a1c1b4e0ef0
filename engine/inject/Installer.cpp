/*
 * Words an installer field's location, with its component and object, for error messages.
 */
#include "engine/inject/Installer.h"

namespace engine {

std::string Installer::FieldPlace(std::string_view field) const {
    return "field '" + std::string(field) + "' of " + TypeName() + " on '" + GetGameObject().Name() + "'";
}

} // namespace engine
