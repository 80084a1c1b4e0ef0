#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/media/Animator.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/HumanGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/storages/BaseStorage.h"
#include "game/workplace/Grade.h"
#include "game/workplace/repairer/Repairer.h"
#include "game/workplace/rooms/RoomWithBreakTimer.h"
#include "game/workplace/workers/WorkerData.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace Tessary::Grade {

// One effect of a block's grade, beside the thing it changes. It never goes back to a lower level;
// the same level is applied again.
class BaseGrader : public engine::Component, public IGradable {
  public:
    void Grade(const GradeItem& item) override;
    virtual int CurrentLevel() const { return _currentLevel; }
    // The levels its per-level lists cover (0 to the result minus one).
    virtual int CoveredLevels() const = 0;

    template <class B> static void Describe(B&) {}

  protected:
    BaseGrader() = default;
    virtual void SuccessGrade(const GradeItem&) {}
    const std::string& Owner() const;

  private:
    int _currentLevel = 0;
};

// The machine's speed of the level.
class FabricGrader final : public BaseGrader {
  public:
    int CoveredLevels() const override { return static_cast<int>(_speads.size()); }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseGrader>();
        t.Field("_fabric", &FabricGrader::_fabric).Field("_speads", &FabricGrader::_speads);
    }

  protected:
    void SuccessGrade(const GradeItem& item) override;

  private:
    BaseFabric* _fabric = nullptr;
    std::vector<float> _speads;
};

// The carrier's stack capacity of the level, then its look; an empty list of looks keeps the look.
class GatherGrader final : public BaseGrader {
  public:
    int CoveredLevels() const override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseGrader>();
        t.Field("_gatherer", &GatherGrader::_gatherer)
            .Field("_animators", &GatherGrader::_animators)
            .Field("_capacities", &GatherGrader::_capacities);
    }

  protected:
    void SuccessGrade(const GradeItem& item) override;

  private:
    HumanGatherer* _gatherer = nullptr;
    std::vector<engine::Animator*> _animators;
    std::vector<int> _capacities;
};

// Shows the furniture of the level alone; a level beyond its models changes nothing.
class ModelGrader final : public BaseGrader {
  public:
    int CoveredLevels() const override { return INT_MAX; }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseGrader>();
        t.Field("_models", &ModelGrader::_models);
    }

  protected:
    void SuccessGrade(const GradeItem& item) override;

  private:
    std::vector<engine::GameObject*> _models;
};

// The walker's agent speed of the level, then its look; an empty list of looks keeps the look.
class MoveGrader final : public BaseGrader {
  public:
    int CoveredLevels() const override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseGrader>();
        t.Field("_mover", &MoveGrader::_mover)
            .Field("_animators", &MoveGrader::_animators)
            .Field("_speads", &MoveGrader::_speads);
    }

  protected:
    void SuccessGrade(const GradeItem& item) override;

  private:
    BaseMover* _mover = nullptr;
    std::vector<engine::Animator*> _animators;
    std::vector<float> _speads;
};

// The repairer's power of the level.
class PowerGrader final : public BaseGrader {
  public:
    int CoveredLevels() const override { return static_cast<int>(_powers.size()); }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseGrader>();
        t.Field("_repairer", &PowerGrader::_repairer).Field("_powers", &PowerGrader::_powers);
    }

  protected:
    void SuccessGrade(const GradeItem& item) override;

  private:
    NPC::Repairer* _repairer = nullptr;
    std::vector<float> _powers;
};

// Moves every stack of a storage to the spot of the level's furniture.
class StoragePositionGrader final : public BaseGrader {
  public:
    int CoveredLevels() const override { return static_cast<int>(_positions.size()); }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseGrader>();
        t.Field("_positions", &StoragePositionGrader::_positions)
            .Field("_storage", &StoragePositionGrader::_storage);
    }

  protected:
    void SuccessGrade(const GradeItem& item) override;

  private:
    std::vector<engine::Transform*> _positions;
    BaseStorage* _storage = nullptr;
};

// Moves the worker's work point to the level's furniture. A worker at work is put there at once,
// and again a moment later so that the placement outlasts the agent's own first update; one away
// walks there on its next trip.
class WorkPositionGrader final : public BaseGrader {
  public:
    static constexpr float WARP_RECHECK = 0.1f;

    void Constructor(NPC::WorkerData& data) { _data = &data; }
    int CoveredLevels() const override { return static_cast<int>(_positions.size()); }
    void Start() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseGrader>();
        t.Field("_positions", &WorkPositionGrader::_positions)
            .Field("_worker", &WorkPositionGrader::_worker)
            .Field("_room", &WorkPositionGrader::_room)
            .Inject(&WorkPositionGrader::Constructor);
    }

  protected:
    void SuccessGrade(const GradeItem& item) override;

  private:
    void WarpNow();
    void Warp();

    std::vector<engine::Transform*> _positions;
    NPCMover* _worker = nullptr;
    Room::BaseRoom* _room = nullptr;
    NPC::WorkerData* _data = nullptr;
    std::unique_ptr<CoroutineWrapper::Timer> _warpTimer;
};

// Re-times the room's break zones: level L uses the L-th time of its list (level 0 keeps the
// room's own times). The step comes from the level, never from how often a grade is applied, so
// a purchase with previews and a reload end alike.
class TimeToBreakRoomGrader final : public BaseGrader {
  public:
    int CoveredLevels() const override { return static_cast<int>(_times.size()) + 1; }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseGrader>();
        t.Field("_room", &TimeToBreakRoomGrader::_room)
            .Field("_times", &TimeToBreakRoomGrader::_times)
            .Field("_modifier", &TimeToBreakRoomGrader::_modifier);
    }

  protected:
    void SuccessGrade(const GradeItem& item) override;

  private:
    Room::RoomWithBreakTimer* _room = nullptr;
    std::vector<float> _times;
    float _modifier = 1.8f;
};

} // namespace Tessary::Grade
