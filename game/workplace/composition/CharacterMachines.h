#pragma once

#include "engine/inject/Container.h"
#include "game/workplace/repairer/RepairerStates.h"

#include <memory>
#include <vector>

class AssistantGatherer;
class BaseMover;
class ResourceLoader;
class Storage;

namespace engine {
class Animator;
}

namespace Indicator {
class BaseIndicator;
}

namespace Work {
class IWorkable;
}

namespace Tessary::NPC {
class MoveData;
class RepairerData;
class SecretaryData;
class WorkerData;
} // namespace Tessary::NPC

namespace Tessary::Room {
class BaseRoom;
}

namespace Tessary::Toilet {
class ToiletRoom;
}

namespace StateMachine::NPC {

class RepairerStateMachine;
class SecretaryStateMachine;
class WorkerStateMachine;

// A character's machine as its context builds it, from the parts the context sees, on the first
// request: the character component's injection, which takes the machine over.
template <class Machine> class ComposedMachine {
  public:
    explicit ComposedMachine(std::unique_ptr<Machine> machine);
    ~ComposedMachine();
    ComposedMachine(const ComposedMachine&) = delete;
    ComposedMachine& operator=(const ComposedMachine&) = delete;

    // The machine, once; empty afterwards.
    std::unique_ptr<Machine> Take() { return std::move(_machine); }
    // The machine, also after its character took it over: others in the context drive it too.
    Machine& Get() const { return *_raw; }

  private:
    std::unique_ptr<Machine> _machine;
    Machine* _raw;
};

// The seated worker's: the work of its room, the toilet room of its block, its own walker, animator,
// sleep sign and tuning.
class WorkerMachine final : public ComposedMachine<WorkerStateMachine> {
  public:
    using InjectConstructor =
        engine::InjectArgs<Work::IWorkable&, Tessary::Toilet::ToiletRoom&, BaseMover&, engine::Animator&,
                           Indicator::BaseIndicator&, Tessary::NPC::WorkerData&>;

    WorkerMachine(Work::IWorkable& work, Tessary::Toilet::ToiletRoom& toiletRoom, BaseMover& mover,
                  engine::Animator& animator, Indicator::BaseIndicator& sleepIndicator,
                  Tessary::NPC::WorkerData& data);

    Tessary::Toilet::ToiletRoom& ToiletRoom() const { return _toiletRoom; }

  private:
    Tessary::Toilet::ToiletRoom& _toiletRoom;
};

// The secretary's: her walker and carrier, the storages she fetches from and the loaders she fills.
class SecretaryMachine final : public ComposedMachine<SecretaryStateMachine> {
  public:
    using InjectConstructor =
        engine::InjectArgs<BaseMover&, AssistantGatherer&, const std::vector<ResourceLoader*>&,
                           const std::vector<Storage*>&, Tessary::NPC::SecretaryData&,
                           Tessary::NPC::MoveData&>;

    SecretaryMachine(BaseMover& mover, AssistantGatherer& gatherer,
                     const std::vector<ResourceLoader*>& loaders, const std::vector<Storage*>& storages,
                     Tessary::NPC::SecretaryData& data, Tessary::NPC::MoveData& moveData);
};

// The repairer's, and the second repair state the repairer component carries its power in: both
// share the one tuning record.
class RepairerMachine final : public ComposedMachine<RepairerStateMachine> {
  public:
    using InjectConstructor =
        engine::InjectArgs<BaseMover&, engine::Animator&, const std::vector<Tessary::Room::BaseRoom*>&,
                           Tessary::NPC::RepairerData&, Tessary::NPC::MoveData&>;

    RepairerMachine(BaseMover& mover, engine::Animator& animator,
                    const std::vector<Tessary::Room::BaseRoom*>& rooms, Tessary::NPC::RepairerData& data,
                    Tessary::NPC::MoveData& moveData);

    RepairNPCState& Activator() { return _activator; }
    engine::Animator& Animator() const { return _animator; }

  private:
    RepairNPCState _activator;
    engine::Animator& _animator;
};

} // namespace StateMachine::NPC
