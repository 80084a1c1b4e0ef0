/*
 * Binds the pooled factory of Consumer from the installer's prefab, starting size and group name.
 */
#include "game/foundation/Installers/NPCPoolsInstaller.h"

#include "game/customers/Consumer.h"

void NPCPoolsInstaller::InstallBindings(engine::Container& container) {
    container.BindPooledFactory<Consumer>(
        {_consumer, _consumerPoolInitialSize, _transformGroupName, FieldPlace("_consumer")});
}
