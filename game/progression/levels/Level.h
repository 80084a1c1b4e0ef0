#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/interface/LevelPlate.h"
#include "game/interface/UIMenu.h"
#include "game/progression/RewardSpawner.h"
#include "game/progression/quests/Quest.h"
#include "game/progression/upgrades/BaseWorkerUpgrader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Player;

// The list of all levels as one level scene sees it: one saved record per level, the current
// level's completion (half its quest chain, half its upgrade lines) kept up to date, its completion
// reported once, the level-choice window opened when the player comes back after a while, each
// level's timed money reward and the opening reward of a newly reached level. The plates show the
// records and count their rewards down.
class Level : public engine::Component {
  public:
    // A revisit opens the level-choice window once more than this many whole seconds have passed.
    static constexpr int REVISIT_SECONDS = 5;

    // The upgrade half of the completion over lines objects (speed and capacity line each): a
    // lines object whose speed line's first price is the largest int is left out; no counted line
    // gives 0.
    static float UpgradesProgress(const std::vector<const UpgradableObjectInfo*>& lines);

    void Constructor(Player& player) { _player = &player; }

    const std::vector<std::shared_ptr<LevelModel>>& LevelsModels() const { return _levelsModels; }
    const std::shared_ptr<LevelModel>& CurrentLevelModel() const { return _currentLevelmodel; }
    const std::vector<BaseWorkerUpgrader*>& Upgraders() const { return _upgraders; }
    // The window of the opening reward, shown on a first visit until its reward is collected.
    engine::GameObject* RewardNotification() const { return _rewardNotification; }

    // Loads every level's record again in place, so the plates keep showing the same ones.
    void LoadLevelsData(bool withCalculate);
    void SetupPlates();
    void SetupProgress();
    void CalculateProgress();
    void SaveLevelsData();
    // The current level's completion now: half its quest chain, half its upgrade lines.
    float Progress() const { return GetQuestsProgress() + GetUpgradesProgress(); }
    float GetQuestsProgress() const;
    float GetUpgradesProgress() const;
    void OpenLevelChangerMenu();
    void GatherOfflineMoney(int level) { GatherMoney(level, 1); }
    void GatherOfflineMoneyWithAds(int level) { GatherMoney(level, 2); }
    void GatherOpenFarmReward(float modifier);

    // The scene's build index names a plate; the chain and the reward spawner are set.
    std::optional<FieldFault> Validate() const;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<Level>& t) {
        t.Field("_plates", &Level::_plates)
            .Field("_rewardSpawner", &Level::_rewardSpawner)
            .Field("_openLevelReward", &Level::_openLevelReward)
            .Field("_quest", &Level::_quest)
            .Field("_upgraders", &Level::_upgraders)
            .Field("_maxRewardOnLevel", &Level::_maxRewardOnLevel)
            .Field("_timeToGetReward", &Level::_timeToGetReward)
            .Field("_levelChangerUI", &Level::_levelChangerUI)
            .Field("_uiMenu", &Level::_uiMenu)
            .Field("_rewardNotification", &Level::_rewardNotification)
            .Field("_notification", &Level::_notification)
            .Method("GatherOfflineMoney", &Level::GatherOfflineMoney)
            .Method("GatherOfflineMoneyWithAds", &Level::GatherOfflineMoneyWithAds)
            .Method("GatherOpenFarmReward", &Level::GatherOpenFarmReward)
            .Method("OpenLevelChangerMenu", &Level::OpenLevelChangerMenu)
            .Inject(&Level::Constructor);
    }

  private:
    void SetCurrent();
    void TakeCurrentRecord(LevelModel& record, bool existed, bool withCalculate);
    void ReportComplete(int level);
    void GatherMoney(int level, float modifier);
    bool NoRewardReady() const;
    void HideNotification();
    void SaveCurrent() const;

    std::vector<LevelPlate*> _plates;
    RewardSpawner* _rewardSpawner = nullptr;
    int _openLevelReward = 0;
    Quest* _quest = nullptr;
    std::vector<BaseWorkerUpgrader*> _upgraders;
    int _maxRewardOnLevel = 0;
    int _timeToGetReward = 0;
    engine::GameObject* _levelChangerUI = nullptr;
    UIMenu* _uiMenu = nullptr;
    engine::GameObject* _rewardNotification = nullptr;
    engine::GameObject* _notification = nullptr;
    Player* _player = nullptr;
    int _currentLevel = -1;
    std::shared_ptr<LevelModel> _currentLevelmodel;
    std::vector<std::shared_ptr<LevelModel>> _levelsModels;
    std::string _savePath;
};
