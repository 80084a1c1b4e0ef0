#pragma once

#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/workplace/npc/BaseNPCState.h"

#include <memory>

class BaseMover;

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
class WorkerData;
}

namespace Tessary::Toilet {
class Toilet;
class ToiletRoom;
} // namespace Tessary::Toilet

// The seated worker's eight states. The walking ones (to the toilet, back to work, and the visit
// itself) tell their entry and exit before their own work; the others after it.
namespace StateMachine::NPC {

// The parts of a worker its states act on. The animator may be missing.
struct WorkerParts {
    Work::IWorkable& work;
    Tessary::Toilet::ToiletRoom& toiletRoom;
    BaseMover& mover;
    engine::Animator* animator;
    Indicator::BaseIndicator* sleepIndicator;
    Tessary::NPC::WorkerData& workerData;
};

// Dozing at the seat while the machine is idle.
class WaitWorkNPCState final : public BaseNPCState {
  public:
    explicit WaitWorkNPCState(const WorkerParts& parts) : _parts(parts) {}
    void EnterState() override;
    void ExitState() override;

  private:
    WorkerParts _parts;
};

class WorkNPCState final : public BaseNPCState {
  public:
    explicit WorkNPCState(const WorkerParts& parts) : _parts(parts) {}
    void EnterState() override;
    void ExitState() override;

  private:
    WorkerParts _parts;
};

// Working faster once the coffee came.
class CoffeeWorkNPCState final : public BaseNPCState {
  public:
    explicit CoffeeWorkNPCState(const WorkerParts& parts) : _parts(parts) {}
    void EnterState() override;
    void ExitState() override;

  private:
    WorkerParts _parts;
};

// Queueing for the toilet; while waiting at its place the worker asks for paper every minute.
class GoToiletNPCState final : public BaseNPCState {
  public:
    static constexpr float NEED_PAPER_PERIOD = 60;

    explicit GoToiletNPCState(const WorkerParts& parts) : _parts(parts) {}
    void EnterState() override;
    void ExitState() override;

    bool AsksForPaper() const { return _needPaperTimer != nullptr; }
    // Drops its listeners on the walker and the toilets.
    void Detach();

  private:
    void OnQueueReached();
    void OnSentInside(Tessary::Toilet::Toilet& toilet, BaseMover& mover);
    void StopListening();
    void StopAskingForPaper();

    WorkerParts _parts;
    std::unique_ptr<CoroutineWrapper::Timer> _needPaperTimer;
};

class ToiletSitNPCState final : public BaseNPCState {
  public:
    explicit ToiletSitNPCState(const WorkerParts& parts) : _parts(parts) {}
    void EnterState() override;
    void ExitState() override;

  private:
    WorkerParts _parts;
};

// Walking back to the seat; arriving there exits the state.
class GoWorkNPCState final : public BaseNPCState {
  public:
    explicit GoWorkNPCState(const WorkerParts& parts) : _parts(parts) {}
    void EnterState() override;
    void ExitState() override;
    // Drops its listener on the walker.
    void Detach();

  private:
    WorkerParts _parts;
};

// Back from the toilet, working with the happy bonus.
class HappyWorkNPCState final : public BaseNPCState {
  public:
    explicit HappyWorkNPCState(const WorkerParts& parts) : _parts(parts) {}
    void EnterState() override;
    void ExitState() override;

  private:
    WorkerParts _parts;
};

// Asleep at the seat until the coffee comes; the machine stays blocked meanwhile.
class SleepNPCState final : public BaseNPCState {
  public:
    explicit SleepNPCState(const WorkerParts& parts) : _parts(parts) {}
    void EnterState() override;
    void ExitState() override;

  private:
    WorkerParts _parts;
};

} // namespace StateMachine::NPC
