/*
 * Builds a set of filled-in save models by hand and returns them through their common base, owned
 * by the caller. Each block fills a local model and passes it to a shared lambda, which fixes the
 * order of the result. Fields that are not set keep the model's own defaults, and each call makes
 * new objects.
 */
#pragma once

#include "game/foundation/SaveSystem/Models.h"

#include <chrono>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

// One model of every saved class with values unlike the defaults: extreme and negative numbers,
// fractions, set flags, a date with sub-second ticks, a list that is absent, one that is empty and
// a long one.
inline std::vector<std::unique_ptr<IData>> SampleModels() {
    using namespace std::chrono;
    std::vector<std::unique_ptr<IData>> models;
    // Takes the model by value, so decltype(model) is the concrete class and the heap object keeps
    // its full type behind the IData pointer.
    auto add = [&](auto model) { models.push_back(std::make_unique<decltype(model)>(std::move(model))); };

    BuyPlaceModel buyPlace;
    buyPlace._startCost = 1234.5f;
    buyPlace._cost = -7;
    buyPlace._gradeItemIndex = std::numeric_limits<std::int32_t>::max();
    buyPlace._isUnlocked = true;
    add(buyPlace);

    PlayerGathererModel gatherer;
    gatherer._money = std::numeric_limits<std::int32_t>::min();
    add(gatherer);

    LevelModel level;
    level._level = 3;
    // 0.3 has no exact binary form, unlike the -0.125 used further down.
    level._progress = 0.3f;
    level._timeToReward = 95;
    sys_time<engine::DateTimeValue::Ticks> exit = sys_days{2025y / March / 9} + 7h + 41min + 12s;
    // The time point counts from 1970, so the epoch offset moves it to the origin DateTimeValue
    // uses. With .NET's 100 ns ticks, the extra 3,456,789 make the time 07:41:12.3456789.
    level._exitTime = engine::DateTimeValue(exit.time_since_epoch().count() +
                                                engine::DateTimeValue::UNIX_EPOCH_TICKS + 3'456'789,
                                            engine::DateTimeKind::Local);
    level._maxTimeToReward = 3600;
    level._reward = 1500;
    level._isUnlcok = true;
    level._isFirstTimeVisited = true;
    add(level);

    RoomData room;
    // With no arguments this makes the list present but empty, which is not the same as absent.
    room._activatorsZoneIndexes.emplace();
    add(room);

    StorageData storageData;
    storageData._count = 17;
    add(storageData);

    StorageModel storageModel;
    storageModel._count = 240;
    add(storageModel);

    TutorialModel tutorial;
    tutorial._currentPartIndex = 6;
    tutorial._isComplete = true;
    add(tutorial);

    TutorialPartModel tutorialPart;
    tutorialPart._complitePart = -0.125f;
    tutorialPart._rewardGathered = true;
    add(tutorialPart);

    UpgraderModel upgrader;
    upgrader._currentSpeedLevel = 4;
    upgrader._currentCapacityLevel = 2;
    upgrader._withAssistant = true;
    add(upgrader);

    Exp::ExperienceModel experience;
    experience._currentExperience = 4321;
    add(experience);

    Tessary::Toilet::ToiletModel toilet;
    toilet._visitedCount = 9;
    toilet._isActivated = true;
    add(toilet);

    Tessary::Rewarder::RewarderData rewarder;
    rewarder._gatheredReward.emplace(300);
    // Fills the 300 entries with -150 up to 149, so negative numbers, zero and positive numbers
    // all occur.
    std::iota(rewarder._gatheredReward->begin(), rewarder._gatheredReward->end(), -150);
    add(rewarder);

    Tessary::Grade::GradeModel grade;
    grade._gradeLevel = 2;
    grade._gradeVarient = 1;
    add(grade);

    return models;
}
