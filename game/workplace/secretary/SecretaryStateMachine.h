#pragma once

#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/workplace/npc/NPCStateMachine.h"

#include <memory>
#include <vector>

class AssistantGatherer;
class BaseCarriedObject;
class BaseMover;
class ResourceLoader;
class Storage;

namespace engine {
class Transform;
}

namespace Tessary::NPC {
class MoveData;
class SecretaryData;
} // namespace Tessary::NPC

namespace StateMachine::NPC {

struct SecretaryParts {
    BaseMover& mover;
    AssistantGatherer& gatherer;
    std::vector<ResourceLoader*> loaders;
    std::vector<Storage*> storages;
    Tessary::NPC::SecretaryData& secretaryData;
    Tessary::NPC::MoveData& moveData;
};

// The secretary's loop: she picks the emptiest active loader, fetches its good from its storage with
// empty hands, unloads into it until it is nearly full, throws away what no loader wants and waits
// at her wait point until one of her loaders changes. Her choices run inside the entry of the choosing
// states, so the machine's current state may read a choosing state while she walks.
class SecretaryStateMachine final : public NPCStateMachine {
  public:
    // The four states she needs, the loader choice first and default.
    static std::unique_ptr<SecretaryStateMachine> Make(const SecretaryParts& parts);

    // Her carrier only takes from her storages and only puts into her loaders.
    SecretaryStateMachine(OwnedStates states, std::unique_ptr<BaseNPCState> defaultState,
                          const SecretaryParts& parts);
    ~SecretaryStateMachine() override;

    void StartWork() { TurnFindLoader(); }
    // Drops every listener, for a secretary whose scene is going away.
    void Detach();

    template <class S> S& State() const { return TypeStatesDict().Get<S>(); }

  private:
    void TurnFindLoader();
    void OnFindLoader(BaseNPCState&);
    void OnFindStorage(BaseNPCState&);
    void OnWentToStorage();
    void OnFillStack();
    void OnWentToLoader();
    void OnNotFreeStack(BaseCarriedObject&);
    void OnFreeStack();
    void GoThrow();
    void GoWait();
    void GoTo(engine::Transform* target);
    void ListenToChoices(bool on);
    void ListenToLoaders(bool on);
    void ListenToPuts(bool on);
    bool Served(const ResourceLoader& loader) const;
    void Delay();

    SecretaryParts _parts;
    std::unique_ptr<CoroutineWrapper::Timer> _delayTimer;
    std::unique_ptr<CoroutineWrapper::Timer> _retiredTimer;
};

} // namespace StateMachine::NPC
