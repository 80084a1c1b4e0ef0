#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Installer.h"

namespace Tessary::Grade::UI {
class GradePanel;
}

// The workplace's grade panel, shared by every grade place and the shot over them.
class GradeInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<GradeInstaller>& t) {
        t.Field("_panel", &GradeInstaller::_panel);
    }

  private:
    Tessary::Grade::UI::GradePanel* _panel = nullptr;
};
