#pragma once

#include "game/workplace/npc/BaseNPCState.h"

#include <vector>

class ResourceLoader;
class Storage;
class AssistantGatherer;

namespace Tessary::NPC {
class SecretaryData;
}

namespace StateMachine::NPC {

// Chooses the active loader holding the fewest objects, the earlier one on a tie; none when no
// loader is active (a loader of a room not built yet never takes goods). With goods in her hands only
// the loaders of that good count: a loader of another good would never take them, and she would
// stand at it for good.
class FindLoaderNPCState final : public BaseNPCState {
  public:
    FindLoaderNPCState(std::vector<ResourceLoader*> loaders, AssistantGatherer& gatherer,
                       Tessary::NPC::SecretaryData& data)
        : _loaders(std::move(loaders)), _gatherer(gatherer), _data(data) {}

    void EnterState() override;
    void ExitState() override { RaiseExited(); }

  private:
    ResourceLoader* Choose() const;
    bool Takes(const ResourceLoader& loader) const;

    std::vector<ResourceLoader*> _loaders;
    AssistantGatherer& _gatherer;
    Tessary::NPC::SecretaryData& _data;
};

// Chooses the first storage of the current loader's good and sets the carrier to that good; none when
// no storage holds it.
class FindStorageNPCState final : public BaseNPCState {
  public:
    FindStorageNPCState(AssistantGatherer& gatherer, Tessary::NPC::SecretaryData& data,
                        std::vector<Storage*> storages)
        : _gatherer(gatherer), _data(data), _storages(std::move(storages)) {}

    void EnterState() override;
    void ExitState() override { RaiseExited(); }

  private:
    Storage* Choose() const;

    AssistantGatherer& _gatherer;
    Tessary::NPC::SecretaryData& _data;
    std::vector<Storage*> _storages;
};

} // namespace StateMachine::NPC
