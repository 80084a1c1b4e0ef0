/*
 * Keeps one shared record per level, hands the records to the plates and keeps the current level's
 * completion saved. Awake checks the fields, OnEnable computes the current progress, Start loads
 * the whole list and fills the plates, and OnDestroy computes once more before closing the
 * records. The current record may be created before the list exists, and the later load takes up
 * that same object, so the plates and this component never work on different copies of it.
 */
#include "game/progression/levels/Level.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/foundation/Boot/LevelPreferences.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/foundation/Utilities/Convertor.h"
#include "game/goods/movement/Player.h"
#include "game/interface/LevelPlate.h"
#include "game/interface/ShowObject.h"
#include "game/interface/UIMenu.h"
#include "game/interface/analytics/Analizer.h"
#include "game/progression/RewardSpawner.h"
#include "game/progression/quests/Quest.h"
#include "game/progression/upgrades/BaseWorkerUpgrader.h"

#include <limits>
#include <utility>

// Sums levels over all lines before dividing, so a long line weighs more than a short one. Speed
// at 2 of 5 and capacity at 3 of 5 give 0.5 * 5 / 10 = 0.25.
float Level::UpgradesProgress(const std::vector<const UpgradableObjectInfo*>& lines) {
    long long current = 0;
    long long levels = 0;
    for (const UpgradableObjectInfo* info : lines) {
        const std::vector<int>& costs = info->SpeedUpgradeInfo().Costs();
        // Skipping drops the object's capacity line as well, from both sums, so it neither adds to
        // the completion nor holds it back.
        if (costs.empty() || costs.front() == std::numeric_limits<int>::max()) {
            continue;
        }
        current += info->SpeedUpgradeInfo().CurrentLevel() + info->CapacityUpgradeInfo().CurrentLevel();
        levels += info->SpeedUpgradeInfo().MaxLevel() + info->CapacityUpgradeInfo().MaxLevel();
    }
    return levels > 0 ? 0.5f * static_cast<float>(current) / static_cast<float>(levels) : 0.0f;
}

std::optional<FieldFault> Level::Validate() const {
    if (auto empty = FirstEmpty({{"_quest", _quest}, {"_rewardSpawner", _rewardSpawner}})) {
        return empty;
    }
    for (const LevelPlate* plate : _plates) {
        if (!plate) {
            return FieldFault{"_plates", "holds an empty entry; every level needs its plate"};
        }
    }
    int buildIndex = GetGameObject().GetScene().BuildIndex();
    // Build indexes count from 1 here and plates from 0, so index 0 has no plate. Passing this
    // check is what lets Start rely on a current record.
    if (buildIndex < 1 || buildIndex > static_cast<int>(_plates.size())) {
        return FieldFault{"_plates", "the scene's build index " + std::to_string(buildIndex) +
                                         " has no plate: the list holds plates for build indexes 1 to " +
                                         std::to_string(_plates.size())};
    }
    return std::nullopt;
}

// For build index 3 the position in the lists is 2, while the save key is made from the 3 itself.
void Level::SetCurrent() {
    int buildIndex = GetGameObject().GetScene().BuildIndex();
    _currentLevel = buildIndex - 1;
    _savePath = LevelPlate::SaveKey(buildIndex);
}

void Level::LoadLevelsData(bool withCalculate) {
    SetCurrent();
    std::vector<std::shared_ptr<LevelModel>> models;
    for (std::size_t i = 0; i < _plates.size(); ++i) {
        bool current = static_cast<int>(i) == _currentLevel;
        // The current level keeps the record it already has, possibly made in OnEnable. Other
        // levels reuse theirs from the previous load, and a new record is made only where there is
        // none.
        std::shared_ptr<LevelModel> record = current && _currentLevelmodel ? _currentLevelmodel
                                             : i < _levelsModels.size()    ? _levelsModels[i]
                                                                           : std::make_shared<LevelModel>();
        int level = static_cast<int>(i) + 1;
        bool existed = SaveSystem::Saver::Load(LevelPlate::SaveKey(level), *record);
        // Set after the load, so the number follows the place in the list whatever the save held.
        record->_level = level;
        models.push_back(record);
        if (current) {
            // Must come before the call below, which may calculate progress and writes it into
            // this member.
            _currentLevelmodel = record;
            TakeCurrentRecord(*record, existed, withCalculate);
        }
    }
    _levelsModels = std::move(models);
}

// A level whose record was written before its scene loaded has been reached. On a first start the
// enabled step has just saved it, and a load sees a save not written yet, so the level the player
// is in always counts as reached.
void Level::TakeCurrentRecord(LevelModel& record, bool existed, bool withCalculate) {
    if (existed) {
        record._isUnlcok = true;
    }
    // The scene's own settings replace the saved ones, but only for the current level; the other
    // records keep what was loaded.
    record._maxTimeToReward = _timeToGetReward;
    record._reward = _maxRewardOnLevel;
    if (withCalculate) {
        CalculateProgress();
    }
    // The flag is false until the first visit has been noted, and the first level has no opening
    // reward window.
    if (_currentLevel > 0 && !record._isFirstTimeVisited) {
        if (_uiMenu) {
            _uiMenu->Close();
        }
        ShowObject(_rewardNotification, true);
    }
}

void Level::SetupPlates() {
    for (std::size_t i = 0; i < _plates.size(); ++i) {
        // A plate without a record is set up with null, as happens if this runs before the list is
        // loaded.
        _plates[i]->Setup(i < _levelsModels.size() ? _levelsModels[i] : nullptr);
    }
}

void Level::SetupProgress() {
    CalculateProgress();
    // The position is still -1 until CalculateProgress has set it, so this check has to follow
    // that call.
    if (_currentLevel >= 0 && _currentLevel < static_cast<int>(_plates.size())) {
        _plates[static_cast<std::size_t>(_currentLevel)]->Setup(_currentLevelmodel);
    }
}

void Level::CalculateProgress() {
    // OnEnable arrives here before any list is loaded, so the current record is loaded alone.
    // SetCurrent must come first, because it supplies the path for this load and for the save
    // below.
    if (!_currentLevelmodel) {
        SetCurrent();
        _currentLevelmodel = std::make_shared<LevelModel>();
        SaveSystem::Saver::Load(_savePath, *_currentLevelmodel);
        _currentLevelmodel->_level = _currentLevel + 1;
    }
    float progress = Progress();
    _currentLevelmodel->_progress = progress;
    SaveCurrent();
    if (progress >= 1) {
        ReportComplete(_currentLevelmodel->_level);
    }
}

// Once per level, across restarts: the stored preference remembers the report.
void Level::ReportComplete(int level) {
    engine::Preferences& prefs = GetEngine().Prefs();
    std::string key = LevelPlate::SaveKey(level);
    if (prefs.HasKey(key)) {
        return;
    }
    // Stored before the analytics are looked up, so a completion reached without them is not
    // reported later.
    prefs.SetInt(key, level);
    if (Analizer* analizer = Analizer::Instance(GetEngine())) {
        analizer->SendCompleteLevel(level);
    }
}

// Part models are loaded on each call before the progress is read. A quest progress of 0.6 adds
// 0.3 to the completion.
float Level::GetQuestsProgress() const {
    _quest->LoadPartModels();
    return _quest->Progress() * 0.5f;
}

float Level::GetUpgradesProgress() const {
    std::vector<const UpgradableObjectInfo*> lines;
    // Each upgrader gives two lines objects, its building's and its helper's; empty entries are
    // skipped.
    for (BaseWorkerUpgrader* upgrader : _upgraders) {
        if (upgrader) {
            lines.push_back(&upgrader->BuildingInfo());
            lines.push_back(&upgrader->HelperWorkerInfo());
        }
    }
    return UpgradesProgress(lines);
}

void Level::SaveLevelsData() {
    for (std::size_t i = 0; i < _levelsModels.size(); ++i) {
        LevelModel& record = *_levelsModels[i];
        // A record past the end of the plates is closed as not counting, without touching the
        // plate list.
        LevelPlate::CloseRecord(record, i < _plates.size() && _plates[i]->Counts(record));
    }
}

void Level::OpenLevelChangerMenu() {
    engine::Preferences& prefs = GetEngine().Prefs();
    if (_currentLevelmodel && prefs.GetInt(LevelPreferences::IS_TRANSITION, 0) == 0 &&
        Convertor::CalculateTimeSpanToCurrentMomentInSeconds(_currentLevelmodel->_exitTime) >
            REVISIT_SECONDS &&
        !_quest->RewardWaiting()) {
        if (_uiMenu) {
            _uiMenu->Close();
        }
        ShowObject(_levelChangerUI, true);
    }
    // Cleared whether or not the window opened, so a transition holds the window back for one call
    // only.
    prefs.SetInt(LevelPreferences::IS_TRANSITION, 0);
}

// Credited to the wallet directly: a payment through the wallet would be lost while the avatar
// hunts the thief, though the countdown starts again.
void Level::GatherMoney(int level, float modifier) {
    if (level < 1 || level > static_cast<int>(_levelsModels.size())) {
        GetEngine().GetLog().Warning("Level: no level " + std::to_string(level) + " to pay; the list has " +
                                     std::to_string(_levelsModels.size()));
        return;
    }
    // Levels are numbered from 1, so level 3 is at index 2. The load makes one record per plate,
    // so the same index fits both lists.
    const std::shared_ptr<LevelModel>& record = _levelsModels[static_cast<std::size_t>(level - 1)];
    // A progress of 0.5 with a reward of 200 and a modifier of 2 comes to 200.
    int amount = LevelPlate::Truncated(record->_progress * static_cast<float>(record->_reward) * modifier);
    if (_player && amount > 0) {
        _player->Gatherer().Refund(amount);
    }
    // The countdown restarts even when the amount was 0 or there was no player to credit.
    record->_timeToReward = record->_maxTimeToReward;
    LevelPlate& plate = *_plates[static_cast<std::size_t>(level - 1)];
    plate.Setup(record);
    plate.GatherReward();
}

void Level::GatherOpenFarmReward(float modifier) {
    if (!_currentLevelmodel) {
        return;
    }
    // The visit is marked and its save requested before the money is spawned.
    _currentLevelmodel->_isFirstTimeVisited = true;
    SaveCurrent();
    _rewardSpawner->SpawnReward(_openLevelReward, modifier);
}

// A reward is ready only when its time is up, the level is unlocked and its progress is above the
// minimum. An empty list gives true, which is why OnDisable checks for records first.
bool Level::NoRewardReady() const {
    for (const std::shared_ptr<LevelModel>& record : _levelsModels) {
        if (record->_timeToReward <= 0 && record->_isUnlcok && record->_progress > LevelPlate::MIN_PROGRESS) {
            return false;
        }
    }
    return true;
}

void Level::HideNotification() {
    ShowObject(_notification, false);
}

// Needs the current record and the save path, so SetCurrent must have run before.
void Level::SaveCurrent() const {
    SaveSystem::Saver::SaveAsync(*_currentLevelmodel, _savePath);
}

void Level::Awake() {
    // Later steps index the plates and use the quest chain without checks, so a bad setup has to
    // stop here.
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
}

void Level::OnEnable() {
    SetupProgress();
}

void Level::Start() {
    // Loading comes before the visit flag is read and set below; the other way round, a first
    // visit would look like a return and its reward window would not show.
    LoadLevelsData(true);
    SetupPlates();
    if (_currentLevelmodel->_isFirstTimeVisited) {
        OpenLevelChangerMenu();
    } else {
        _currentLevelmodel->_isFirstTimeVisited = true;
        SaveCurrent();
    }
    if (NoRewardReady()) {
        HideNotification();
    }
}

void Level::OnDisable() {
    if (!_levelsModels.empty() && NoRewardReady()) {
        HideNotification();
    }
}

void Level::OnDestroy() {
    // Progress is brought up to date first, so the current record is closed with its final value.
    CalculateProgress();
    SaveLevelsData();
}
