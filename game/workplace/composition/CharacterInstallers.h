/*
 * Declares the installers that carry a character's scene fields into its injection container. A
 * shared base holds the mover and animator, and the worker, secretary and repairer kinds add
 * fields of their own. Describe registers the fields by name, and InstallBindings passes their
 * values on. The raw pointers refer to objects held elsewhere; the installers delete none of them.
 */
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Installer.h"
#include "engine/media/Animator.h"
#include "game/foundation/Indicator/BaseIndicator.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/movement/BaseMover.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/Storage.h"
#include "game/workplace/npc/MoveData.h"
#include "game/workplace/repairer/RepairerData.h"
#include "game/workplace/rooms/BaseRoom.h"
#include "game/workplace/secretary/SecretaryData.h"
#include "game/workplace/workers/WorkerData.h"

#include <vector>

namespace Tessary::Block {

// A character's context: its animator and its walker (of any kind). Each role adds what its machine
// is built from, and the machine itself, which the role's component takes over at its injection.
class NPCInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    // Takes any builder type, so that a role's own builder can describe these fields too. The
    // roles are final and can name their builder outright.
    template <class B> static void Describe(B& t) {
        t.Field("_mover", &NPCInstaller::_mover).Field("_animator", &NPCInstaller::_animator);
    }

  protected:
    // Protected, so only a role can be created; the base by itself binds no machine.
    NPCInstaller() = default;

  private:
    // Private to the base: a role binds these two only by calling NPCInstaller::InstallBindings,
    // and an override that left out the call would leave them unbound.
    BaseMover* _mover = nullptr;
    engine::Animator* _animator = nullptr;
};

// A seated worker's context, inside its room's.
class WorkerInstaller final : public NPCInstaller {
  public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<WorkerInstaller>& t) {
        // Brings in the mover and animator fields of the base, which this type's own list does not
        // name.
        t.template Base<NPCInstaller>();
        t.Field("_sleepIndicator", &WorkerInstaller::_sleepIndicator)
            .Field("_workerData", &WorkerInstaller::_workerData);
    }

  private:
    Indicator::BaseIndicator* _sleepIndicator = nullptr;
    NPC::WorkerData* _workerData = nullptr;
};

// The secretary's context.
class SecretaryInstaller final : public NPCInstaller {
  public:
    void InstallBindings(engine::Container& container) override;
    // Refers to the installer's own list, so the reference is valid only while the installer
    // lives.
    const std::vector<ResourceLoader*>& ResourceLoaders() const { return _resourceLoaders; }

    static void Describe(engine::TypeBuilder<SecretaryInstaller>& t) {
        t.template Base<NPCInstaller>();
        // These names appear again as text in the FieldPlace calls of InstallBindings, so renaming
        // a field means changing both.
        t.Field("_assistantGatherer", &SecretaryInstaller::_assistantGatherer)
            .Field("_resourceStorages", &SecretaryInstaller::_resourceStorages)
            .Field("_resourceLoaders", &SecretaryInstaller::_resourceLoaders)
            .Field("_secretaryData", &SecretaryInstaller::_secretaryData)
            .Field("_moveData", &SecretaryInstaller::_moveData);
    }

  private:
    AssistantGatherer* _assistantGatherer = nullptr;
    std::vector<Storage*> _resourceStorages;
    std::vector<ResourceLoader*> _resourceLoaders;
    NPC::SecretaryData* _secretaryData = nullptr;
    NPC::MoveData* _moveData = nullptr;
};

// The repairer's context.
class RepairerInstaller final : public NPCInstaller {
  public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<RepairerInstaller>& t) {
        t.template Base<NPCInstaller>();
        t.Field("_rooms", &RepairerInstaller::_rooms)
            .Field("_repairerData", &RepairerInstaller::_repairerData)
            .Field("_moveData", &RepairerInstaller::_moveData);
    }

  private:
    // Bound as one whole list, not room by room.
    std::vector<Room::BaseRoom*> _rooms;
    NPC::RepairerData* _repairerData = nullptr;
    NPC::MoveData* _moveData = nullptr;
};

} // namespace Tessary::Block
