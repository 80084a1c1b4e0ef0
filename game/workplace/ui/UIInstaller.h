#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Installer.h"

namespace Tessary::UI {

class UIPointer;

// The screen-edge pointer of the workplace, for the coffee requests and the zones that hide it.
class UIInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<UIInstaller>& t) { t.Field("_pointer", &UIInstaller::_pointer); }

  private:
    UIPointer* _pointer = nullptr;
};

} // namespace Tessary::UI
