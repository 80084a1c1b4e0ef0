/*
 * Defines the plain value classes that the save system stores, each with a stored class name, its
 * values and a Fields() list tying stored field names to members. ModelTable.cpp creates these
 * classes by CLASS_NAME, Saver fills them from records or pending saves, and SceneModel.h walks
 * Fields() to set starting values from a scene. The classes hold data without rules of their own,
 * so the code using them keeps related values consistent.
 */
#pragma once

#include "engine/serial/DateTimeValue.h"
#include "engine/serial/NrbfRecord.h"
#include "game/foundation/SaveSystem/DataModel.h"

#include <array>
#include <cstdint>

// The saved models. Their class names and field names are what the save files hold, so neither may
// change. A new model has every number at zero, every flag false, the never-set date and no list.

class BuyPlaceModel : public SaveSystem::DataModel<BuyPlaceModel> {
  public:
    // Compared as a whole when a model is looked up in the table or copied from a pending save, so
    // it has to differ from that of every other model.
    static constexpr std::string_view CLASS_NAME = "BuyPlaceModel";

    // The initial values matter beyond construction: Saver::Load assigns T{} before it looks for a
    // save, so these are what a caller gets when nothing is stored.
    float _startCost = 0;
    std::int32_t _cost = 0;
    std::int32_t _gradeItemIndex = 0;
    bool _isUnlocked = false;

    static constexpr auto Fields() {
        // to_array takes its length from the list, so a new field needs just one more entry. The
        // string is the outside name and the pointer says where the value goes: a scene holding
        // "_cost": 50 matches the second entry and writes 50 to _cost. A member left out of the
        // list makes its key an unknown field there.
        return std::to_array<SaveSystem::ModelField<BuyPlaceModel>>({
            {"_startCost", &BuyPlaceModel::_startCost},
            {"_cost", &BuyPlaceModel::_cost},
            {"_gradeItemIndex", &BuyPlaceModel::_gradeItemIndex},
            {"_isUnlocked", &BuyPlaceModel::_isUnlocked},
        });
    }
};

class PlayerGathererModel : public SaveSystem::DataModel<PlayerGathererModel> {
  public:
    // No prefix, because the class sits in the global namespace; models inside a namespace carry
    // it in this name, with dots.
    static constexpr std::string_view CLASS_NAME = "PlayerGathererModel";

    std::int32_t _money = 0;

    static constexpr auto Fields() {
        return std::to_array<SaveSystem::ModelField<PlayerGathererModel>>({
            {"_money", &PlayerGathererModel::_money},
        });
    }
};

// Nothing in this class ties the values together, for instance _timeToReward to _maxTimeToReward;
// code that changes one has to keep the other in step.
class LevelModel : public SaveSystem::DataModel<LevelModel> {
  public:
    static constexpr std::string_view CLASS_NAME = "LevelModel";

    std::int32_t _level = 0;
    float _progress = 0;
    std::int32_t _timeToReward = 0;
    // The one member here that a scene cannot set: ReadModelValue takes numbers and flags and
    // reports a date as a failure.
    engine::DateTimeValue _exitTime;
    std::int32_t _maxTimeToReward = 0;
    std::int32_t _reward = 0;
    // The spelling is repeated in Fields(), where the string is the stored key. The C++ member
    // could be renamed on its own, the string could not.
    bool _isUnlcok = false;
    bool _isFirstTimeVisited = false;

    static constexpr auto Fields() {
        return std::to_array<SaveSystem::ModelField<LevelModel>>({
            {"_level", &LevelModel::_level},
            {"_progress", &LevelModel::_progress},
            {"_timeToReward", &LevelModel::_timeToReward},
            {"_exitTime", &LevelModel::_exitTime},
            {"_maxTimeToReward", &LevelModel::_maxTimeToReward},
            {"_reward", &LevelModel::_reward},
            {"_isUnlcok", &LevelModel::_isUnlcok},
            {"_isFirstTimeVisited", &LevelModel::_isFirstTimeVisited},
        });
    }
};

// Its one field is a list, which a scene cannot set, so the only scene value accepted for this
// model is an empty object.
class RoomData : public SaveSystem::DataModel<RoomData> {
  public:
    static constexpr std::string_view CLASS_NAME = "RoomData";

    engine::NrbfList _activatorsZoneIndexes;

    static constexpr auto Fields() {
        return std::to_array<SaveSystem::ModelField<RoomData>>({
            {"_activatorsZoneIndexes", &RoomData::_activatorsZoneIndexes},
        });
    }
};

// Has the same single field as StorageModel but another class name, so the two are not
// interchangeable: a pending save of one is refused when the other is asked for.
class StorageData : public SaveSystem::DataModel<StorageData> {
  public:
    static constexpr std::string_view CLASS_NAME = "StorageData";

    std::int32_t _count = 0;

    static constexpr auto Fields() {
        return std::to_array<SaveSystem::ModelField<StorageData>>({
            {"_count", &StorageData::_count},
        });
    }
};

// Needs its own key, apart from any StorageData: a save file holds one object, and its class name
// decides which model it is.
class StorageModel : public SaveSystem::DataModel<StorageModel> {
  public:
    static constexpr std::string_view CLASS_NAME = "StorageModel";

    std::int32_t _count = 0;

    static constexpr auto Fields() {
        return std::to_array<SaveSystem::ModelField<StorageModel>>({
            {"_count", &StorageModel::_count},
        });
    }
};

class TutorialModel : public SaveSystem::DataModel<TutorialModel> {
  public:
    static constexpr std::string_view CLASS_NAME = "TutorialModel";

    std::int32_t _currentPartIndex = 0;
    // Absent in a new model until a list is loaded or assigned, so readers have to allow for that.
    engine::NrbfList _rewardsIndexes;
    bool _isComplete = false;

    static constexpr auto Fields() {
        return std::to_array<SaveSystem::ModelField<TutorialModel>>({
            {"_currentPartIndex", &TutorialModel::_currentPartIndex},
            {"_rewardsIndexes", &TutorialModel::_rewardsIndexes},
            {"_isComplete", &TutorialModel::_isComplete},
        });
    }
};

// Saved as a model of its own; TutorialModel holds no reference to it, just an index, so the two
// can be stored at different moments.
class TutorialPartModel : public SaveSystem::DataModel<TutorialPartModel> {
  public:
    static constexpr std::string_view CLASS_NAME = "TutorialPartModel";

    float _complitePart = 0;
    bool _inProgress = false;
    bool _rewardGathered = false;

    // The pointers may have different member types because ModelField keeps them in a variant;
    // std::visit in SceneModel.h then picks the reader for the type, here float or bool.
    static constexpr auto Fields() {
        return std::to_array<SaveSystem::ModelField<TutorialPartModel>>({
            {"_complitePart", &TutorialPartModel::_complitePart},
            {"_inProgress", &TutorialPartModel::_inProgress},
            {"_rewardGathered", &TutorialPartModel::_rewardGathered},
        });
    }
};

class UpgraderModel : public SaveSystem::DataModel<UpgraderModel> {
  public:
    static constexpr std::string_view CLASS_NAME = "UpgraderModel";

    // Levels count from 0 in a new model, and no upper limit is applied here, so code using one as
    // an index has to check it.
    std::int32_t _currentSpeedLevel = 0;
    std::int32_t _currentCapacityLevel = 0;
    bool _withAssistant = false;

    static constexpr auto Fields() {
        return std::to_array<SaveSystem::ModelField<UpgraderModel>>({
            {"_currentSpeedLevel", &UpgraderModel::_currentSpeedLevel},
            {"_currentCapacityLevel", &UpgraderModel::_currentCapacityLevel},
            {"_withAssistant", &UpgraderModel::_withAssistant},
        });
    }
};

namespace Exp {

class ExperienceModel : public SaveSystem::DataModel<ExperienceModel> {
  public:
    // The namespace is joined with a dot, not with the C++ "::", since the lookup compares this
    // text with the name found in the file.
    static constexpr std::string_view CLASS_NAME = "Exp.ExperienceModel";

    std::int32_t _currentExperience = 0;

    static constexpr auto Fields() {
        return std::to_array<SaveSystem::ModelField<ExperienceModel>>({
            {"_currentExperience", &ExperienceModel::_currentExperience},
        });
    }
};

} // namespace Exp

namespace Tessary::Toilet {

class ToiletModel : public SaveSystem::DataModel<ToiletModel> {
  public:
    // Nested namespaces give one dot per level: Tessary::Toilet::ToiletModel is stored as
    // "Tessary.Toilet.ToiletModel".
    static constexpr std::string_view CLASS_NAME = "Tessary.Toilet.ToiletModel";

    std::int32_t _visitedCount = 0;
    bool _isActivated = false;

    static constexpr auto Fields() {
        return std::to_array<SaveSystem::ModelField<ToiletModel>>({
            {"_visitedCount", &ToiletModel::_visitedCount},
            {"_isActivated", &ToiletModel::_isActivated},
        });
    }
};

} // namespace Tessary::Toilet

namespace Tessary::Rewarder {

class RewarderData : public SaveSystem::DataModel<RewarderData> {
  public:
    static constexpr std::string_view CLASS_NAME = "Tessary.Rewarder.RewarderData";

    // A list, so it is filled from a save or by code, never from a scene.
    engine::NrbfList _gatheredReward;

    static constexpr auto Fields() {
        return std::to_array<SaveSystem::ModelField<RewarderData>>({
            {"_gatheredReward", &RewarderData::_gatheredReward},
        });
    }
};

} // namespace Tessary::Rewarder

namespace Tessary::Grade {

// Kept in the table of models although the game never stores it.
class GradeModel : public SaveSystem::DataModel<GradeModel> {
  public:
    // Being in the table, this name is still accepted by CreateModel should a file hold it.
    static constexpr std::string_view CLASS_NAME = "Tessary.Grade.GradeModel";

    std::int32_t _gradeLevel = 0;
    std::int32_t _gradeVarient = 0;

    static constexpr auto Fields() {
        return std::to_array<SaveSystem::ModelField<GradeModel>>({
            {"_gradeLevel", &GradeModel::_gradeLevel},
            {"_gradeVarient", &GradeModel::_gradeVarient},
        });
    }
};

} // namespace Tessary::Grade
