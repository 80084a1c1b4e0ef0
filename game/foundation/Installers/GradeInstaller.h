#pragma once

#include "engine/inject/Installer.h"

// The workplace's grade panel: the instance `_panel` (Tessary::Grade::UI::GradePanel), added here
// with its class.
class GradeInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container&) override {}
};
