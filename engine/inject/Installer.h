#pragma once

#include "engine/core/Component.h"
#include "engine/inject/Container.h"

#include <string>
#include <string_view>

namespace engine {

// A component on a context's object that makes some of the context's bindings. The context calls
// its binding step once, when it is set up; installers run in the order of the object's components.
class Installer : public Component {
  public:
    virtual void InstallBindings(Container& container) = 0;

  protected:
    // "field '_player' of BindInstaller on 'Scene Context'", for messages.
    std::string FieldPlace(std::string_view field) const;
};

} // namespace engine
