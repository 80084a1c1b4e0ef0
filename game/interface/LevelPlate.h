#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/SaveSystem/Models.h"

#include <memory>
#include <string>

// One level's plate in the level-choice window: locked or not, how far the level is completed, the
// money it pays and the countdown until that money can be collected again. The countdown goes on
// while the window is closed and while the game is not running: the record keeps the moment the
// plate was last hidden, and the time since is charged when it shows again. The level list owns
// the records and pays; the plate displays, counts down and saves.
class LevelPlate : public engine::Component {
  public:
    // Below this completion a level pays nothing and its plate shows neither countdown nor buttons.
    static constexpr float MIN_PROGRESS = 0.01f;
    // The countdown ticks once a second of game time, every time.
    static constexpr float TICK_SECONDS = 1;
    static constexpr float TICK_PROBABILITY = 1;

    // "Level" + the level number.
    static std::string SaveKey(int level) { return "Level" + std::to_string(level); }
    // The countdown of an unlocked level that pays loses the whole seconds since the record was
    // last stamped; a record never stamped loses nothing.
    static void ChargeTimeAway(LevelModel& model);
    // Charges the time away, unless the plate showing the record counted it down meanwhile, then
    // stamps the record now and saves it.
    static void CloseRecord(LevelModel& model, bool counted);
    // "<sprite=0>+570" and "57% completed" for 0.57 of 1000: the products are taken in single
    // precision before truncation, as the plate always showed them.
    static std::string RewardText(const LevelModel& model);
    // Truncated toward zero; beyond the int range it saturates instead of being undefined.
    static int Truncated(float value);
    static std::string CompletionText(float progress);

    const std::shared_ptr<LevelModel>& Model() const { return _model; }
    // The plate is showing `model` and counts it down.
    bool Counts(const LevelModel& model) const;

    void Setup(std::shared_ptr<LevelModel> model);
    void SetLockState(bool locked);
    void TurnButtons(bool state);
    void GatherReward();
    // The ready mark, for a level that pays and whose countdown has ended.
    void TurnOnNotification();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<LevelPlate>& t) {
        t.Field("_slider", &LevelPlate::_slider)
            .Field("_compliteText", &LevelPlate::_compliteText)
            .Field("_rewardText", &LevelPlate::_rewardText)
            .Field("_timerTextToReward", &LevelPlate::_timerTextToReward)
            .Field("_timerObject", &LevelPlate::_timerObject)
            .Field("_lockedObject", &LevelPlate::_lockedObject)
            .Field("_unlockedObject", &LevelPlate::_unlockedObject)
            .Field("_icon", &LevelPlate::_icon)
            .Field("_moneyButton", &LevelPlate::_moneyButton)
            .Field("_adButton", &LevelPlate::_adButton)
            .Field("_notification", &LevelPlate::_notification);
    }

  private:
    void ChangeTimer();
    void ShowMark(int secondsLeft);
    void StartNotificationTimer();
    void StopNotificationTimer();
    void Save() const;
    bool Pays() const { return _model && _model->_isUnlcok && _model->_progress >= MIN_PROGRESS; }

    engine::Slider* _slider = nullptr;
    engine::Text* _compliteText = nullptr;
    engine::Text* _rewardText = nullptr;
    engine::Text* _timerTextToReward = nullptr;
    engine::GameObject* _timerObject = nullptr;
    engine::GameObject* _lockedObject = nullptr;
    engine::GameObject* _unlockedObject = nullptr;
    engine::Image* _icon = nullptr;
    engine::Button* _moneyButton = nullptr;
    engine::Button* _adButton = nullptr;
    engine::GameObject* _notification = nullptr;
    // Shared with the level list, which loads the records again in place.
    std::shared_ptr<LevelModel> _model;
    // Made with the plate: the list sets up plates of a closed window, which never had their
    // creation step.
    std::unique_ptr<CoroutineWrapper::TimerWithProbability> _timer =
        std::make_unique<CoroutineWrapper::TimerWithProbability>(
            this, [this] { ChangeTimer(); }, TICK_SECONDS, TICK_PROBABILITY);
    // Lights the mark when the countdown ends while the window is closed; one per plate, so a
    // timer of an earlier close can never light it after the reward was gathered.
    std::unique_ptr<CoroutineWrapper::Timer> _notificationTimer;
};
