#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/progression/RewardSpawner.h"
#include "game/progression/experience/Experience.h"
#include "game/progression/experience/HallChanger.h"
#include "game/progression/experience/LevelData.h"
#include "game/progression/experience/LevelPanel.h"
#include "game/progression/experience/LevelRewardSequence.h"

#include <memory>
#include <optional>
#include <string>

namespace Tessary::Rewarder {

// Opens the level-up window a moment after a new level is shown, pays that level's money reward
// once, plainly or multiplied, and dresses the hall for the level. The levels paid are saved; a
// fresh save counts level 1 as paid. However often the window opens, a click pays at most once per
// level.
class LevelRewarder : public engine::Component {
  public:
    void Constructor(::Exp::Experience& exp, RewardSpawner& spawner,
                     MathSequence::LevelRewardSequence& sequence, Exp::LevelData& levelData,
                     HallChanger& hallChanger);

    bool IsPaid(int level) const;
    const std::string& SavePath() const { return _savePath; }

    void Start() override;
    void OnDestroy() override;

    void InvokeReward(float modifier) { GatherReward(modifier); }
    // Pays the current level's reward times `modifier`, unless it was paid, and closes the window.
    void GatherReward(float modifier);
    void OnClickGet();
    // Pays the current level's reward, unless it was paid, leaving the window open.
    void OnClickReward();
    void TurnOff();
    void Save();

    std::optional<FieldFault> Validate() const { return FirstEmpty({{"_panel", _panel}}); }

    static void Describe(engine::TypeBuilder<LevelRewarder>& t) {
        t.Field("_panel", &LevelRewarder::_panel)
            .Field("_timeBeforeShowGet", &LevelRewarder::_timeBeforeShowGet)
            .Within(0)
            .Field("_openPanelDelay", &LevelRewarder::_openPanelDelay)
            .Within(0)
            .Inject(&LevelRewarder::Constructor)
            .Method("OnClickGet", &LevelRewarder::OnClickGet)
            .Method("OnClickReward", &LevelRewarder::OnClickReward)
            .Method("TurnOff", &LevelRewarder::TurnOff);
    }

  private:
    void OnLevelShown(int change);
    void TurnOn();
    void Open();
    void ShowGetButton();
    // Pays and records the current level; false when it was paid already.
    bool PayOnce(float modifier);
    void Listen(engine::Button* button, void (LevelRewarder::*handler)());
    void StopListening(engine::Button* button, void (LevelRewarder::*handler)());

    Grade::UI::LevelPanel* _panel = nullptr;
    float _timeBeforeShowGet = 1;
    float _openPanelDelay = 2;
    MathSequence::LevelRewardSequence* _rewardSequence = nullptr;
    RewardSpawner* _rewardSpawner = nullptr;
    ::Exp::Experience* _experience = nullptr;
    RewarderData _rewarderData;
    std::string _savePath;
    Exp::LevelData* _levelData = nullptr;
    HallChanger* _hallChanger = nullptr;
    std::unique_ptr<CoroutineWrapper::Timer> _openTimer;
    std::unique_ptr<CoroutineWrapper::Timer> _getButtonTimer;
};

} // namespace Tessary::Rewarder
