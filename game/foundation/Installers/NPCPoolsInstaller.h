#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Installer.h"
#include "engine/inject/Prefab.h"

#include <string>

// The customer pool: the factory of Consumer, backed by a pool of `_consumerPoolInitialSize`
// members built from `_consumer` under the group `_transformGroupName`.
class NPCPoolsInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<NPCPoolsInstaller>& t) {
        t.Field("_consumer", &NPCPoolsInstaller::_consumer)
            .Field("_consumerPoolInitialSize", &NPCPoolsInstaller::_consumerPoolInitialSize)
            .Field("_transformGroupName", &NPCPoolsInstaller::_transformGroupName);
    }

  private:
    engine::Prefab _consumer;
    int _consumerPoolInitialSize = 0;
    std::string _transformGroupName;
};
