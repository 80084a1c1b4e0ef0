/*
 * Two timers drive the level-up window. An unpaid level starts the open timer, whose callback
 * fills and shows the panel and starts the second timer, which reveals the collect button. Both
 * ways of collecting meet in PayOnce, which checks the list of paid levels, spawns the money, then
 * records and saves the level. Constructor has to run before the window can work, since it sets
 * the pointers and creates both timers.
 */
#include "game/progression/experience/LevelRewarder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/progression/RewardSpawner.h"
#include "game/progression/experience/Experience.h"
#include "game/progression/experience/HallChanger.h"
#include "game/progression/experience/LevelData.h"
#include "game/progression/experience/LevelRewardSequence.h"

#include <algorithm>
#include <stdexcept>

namespace Tessary::Rewarder {

void LevelRewarder::Constructor(::Exp::Experience& exp, RewardSpawner& spawner,
                                MathSequence::LevelRewardSequence& sequence, Exp::LevelData& levelData,
                                HallChanger& hallChanger) {
    // The window shows the hall of the new level: without halls it would have none to show.
    if (levelData.HallDatas().empty()) {
        throw std::runtime_error("the level rewarder on '" + GetGameObject().Name() +
                                 "' reads the halls of the experience table, and '_hallDatas' is empty");
    }
    exp.ChangedLevelVisualEvent.Subscribe(this, &LevelRewarder::OnLevelShown);
    _experience = &exp;
    _rewardSpawner = &spawner;
    _rewardSequence = &sequence;
    _levelData = &levelData;
    _hallChanger = &hallChanger;
    _openTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { Open(); }, _openPanelDelay);
    _getButtonTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { ShowGetButton(); }, _timeBeforeShowGet);
    _savePath = "Reward" + GetGameObject().GetScene().Name();
    if (!SaveSystem::Saver::Load(_savePath, _rewarderData)) {
        _rewarderData._gatheredReward = std::vector<std::int32_t>{1};
    }
    // A level reached but never collected gets its window again on the next load: with levels 1
    // and 2 saved as paid and level 3 current, the timer starts here without waiting for an event.
    if (!IsPaid(_experience->CurrentLevel())) {
        TurnOn();
    }
}

// An absent list means that nothing has been paid, so each level then counts as unpaid.
bool LevelRewarder::IsPaid(int level) const {
    const auto& paid = _rewarderData._gatheredReward;
    return paid && std::find(paid->begin(), paid->end(), level) != paid->end();
}

// A scene composed without experience (a bare load of a level) never constructed the rewarder.
void LevelRewarder::Start() {
    if (!_experience) {
        return;
    }
    _hallChanger->ChangeMaterials(_experience->CurrentLevel());
}

// The materials are shared assets: the next scene finds the first skin again.
void LevelRewarder::OnDestroy() {
    if (!_experience) {
        return;
    }
    _experience->ChangedLevelVisualEvent.Unsubscribe(this, &LevelRewarder::OnLevelShown);
    _hallChanger->ChangeMaterials(1);
}

// The event's argument is not needed: the level is read from the experience itself.
void LevelRewarder::OnLevelShown(int) {
    if (!IsPaid(_experience->CurrentLevel())) {
        TurnOn();
    }
}

void LevelRewarder::TurnOn() {
    _openTimer->Start();
}

void LevelRewarder::Open() {
    // Read when the delay ends, not when it began, so the window shows the level reached by then.
    const int level = _experience->CurrentLevel();
    _panel->GetGameObject().SetActive(true);
    // The collect button stays hidden until the second timer fires, while the close button works
    // from the start. Closing pays nothing and leaves the level unpaid.
    _panel->GetButton()->GetGameObject().SetActive(false);
    _getButtonTimer->Start();
    _panel->LevelText()->SetText(std::to_string(level));
    _panel->RewardText()->SetText(_rewardSequence->Current().ToString());
    Listen(_panel->GetButton(), &LevelRewarder::OnClickGet);
    Listen(_panel->CloseButton(), &LevelRewarder::TurnOff);
    // HallOf gives null only for an empty hall list, which Constructor has refused, so the result
    // can be used unchecked.
    _panel->SkinImage()->SetSprite(_levelData->HallOf(level)->IconInLevelUI());
    _hallChanger->ChangeMaterials(level);
}

void LevelRewarder::ShowGetButton() {
    _panel->GetButton()->GetGameObject().SetActive(true);
}

// One subscription however often the window opens, so one click pays once.
void LevelRewarder::Listen(engine::Button* button, void (LevelRewarder::*handler)()) {
    if (button && !button->ClickedEvent.Contains(this, handler)) {
        button->ClickedEvent.Subscribe(this, handler);
    }
}

void LevelRewarder::StopListening(engine::Button* button, void (LevelRewarder::*handler)()) {
    if (button) {
        button->ClickedEvent.Unsubscribe(this, handler);
    }
}

// The current level is looked up again here, so the check, the amount and the record all concern
// the level at the time of the click.
bool LevelRewarder::PayOnce(float modifier) {
    const int level = _experience->CurrentLevel();
    if (IsPaid(level)) {
        return false;
    }
    _rewardSpawner->SpawnReward(static_cast<int>(_rewardSequence->Current()), modifier,
                                &_panel->MoneyImage()->GetTransform());
    // The list is optional and a loaded save may lack it, so it is created before the level is
    // added.
    if (!_rewarderData._gatheredReward) {
        _rewarderData._gatheredReward.emplace();
    }
    _rewarderData._gatheredReward->push_back(level);
    Save();
    return true;
}

// The window closes even when PayOnce refuses, so a level already paid does not leave it stuck
// open.
void LevelRewarder::GatherReward(float modifier) {
    PayOnce(modifier);
    TurnOff();
}

void LevelRewarder::OnClickGet() {
    GatherReward(1);
}

void LevelRewarder::OnClickReward() {
    PayOnce(1);
}

// Drops the click handlers, which the next Open adds again. The button timer is stopped too, or a
// window closed early would still have its collect button switched on afterwards.
void LevelRewarder::TurnOff() {
    StopListening(_panel->RewardButton(), &LevelRewarder::OnClickGet);
    StopListening(_panel->GetButton(), &LevelRewarder::OnClickGet);
    StopListening(_panel->CloseButton(), &LevelRewarder::TurnOff);
    _getButtonTimer->Stop();
    _panel->GetGameObject().SetActive(false);
}

void LevelRewarder::Save() {
    SaveSystem::Saver::SaveAsync(_rewarderData, _savePath);
}

} // namespace Tessary::Rewarder
