#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/progression/quests/BaseTutorialPart.h"

#include <memory>
#include <string>
#include <vector>

class Player;

// The prompt that asks for one to five stars. Five stars opens the game's store page, fewer only
// record the answer, and closing it postpones it by a day. It is first opened when its quest step
// completes; once postponed, it checks again at that step and every RECHECK_SECONDS of play, and
// opens when a day has passed since the postponement (or the last passed check) and the run is at
// least MIN_RUN_SECONDS old. Once rated it never opens again. Times are stored as ISO-8601 UTC, so
// a change of the device's region or time zone does not move the wait.
class RateUs : public engine::Component {
  public:
    static constexpr const char* SCORE_KEY = "RateUsScore";
    static constexpr const char* FIRST_START_KEY = "RateUsFirstStart";
    static constexpr const char* IS_RATED_KEY = "IsRated";
    static constexpr const char* DELAY_TIME_KEY = "RateDelayTime";
    static constexpr const char* STORE_URL =
        "https://store.example.invalid/apps/details?id=tycoon.placeholder";
    static constexpr float RECHECK_SECONDS = 151;
    static constexpr double MIN_RUN_SECONDS = 300;
    static constexpr int DELAY_MINUTES = 1440;
    static constexpr float CLOSE_AFTER_RATE_SECONDS = 1;

    void Constructor(Player& player) { _player = &player; }

    void Awake() override;

    void RateUsEnable();
    void ShowRateValue(int rateValue);
    void RateUsDisable();
    void Rate5();
    void RateLess();
    void TryTurn();
    void TryTurnAfter(BaseTutorialPart* part);
    bool CanShowRateUS();

    static void Describe(engine::TypeBuilder<RateUs>& t) {
        t.Field("_part", &RateUs::_part)
            .Field("_rateUsObj", &RateUs::_rateUsObj)
            .Field("_smileImages", &RateUs::_smileImages)
            .Field("_currentSmileImage", &RateUs::_currentSmileImage)
            .Field("_stars", &RateUs::_stars)
            .Field("_starDisableColor", &RateUs::_starDisableColor)
            .Field("_starEnableColor", &RateUs::_starEnableColor)
            .Field("_rateLessButton", &RateUs::_rateLessButton)
            .Field("_rate5Button", &RateUs::_rate5Button)
            .Field("_particles", &RateUs::_particles)
            .Inject(&RateUs::Constructor)
            .Method("RateUsEnable", &RateUs::RateUsEnable)
            .Method("ShowRateValue", &RateUs::ShowRateValue)
            .Method("RateUsDisable", &RateUs::RateUsDisable)
            .Method("Rate5", &RateUs::Rate5)
            .Method("RateLess", &RateUs::RateLess);
    }

  private:
    // True when a day has passed since the stored time and the run is old enough; a pass stores
    // now. An unreadable stored time is replaced by now, so the prompt is due a day later.
    bool TimeCheck();
    // The first answer of this scene load: marks it, and the first answer ever.
    bool TakeFirstAnswer();
    void Report(int rateResult);
    void ShowStars(int rateValue);
    void SwapAnswerButton(engine::GameObject* shown, engine::GameObject* hidden);
    void StoreNow();
    void HidePopup();
    engine::Routine HideAfterRate();

    BaseTutorialPart* _part = nullptr;
    engine::GameObject* _rateUsObj = nullptr;
    std::vector<std::string> _smileImages;
    engine::Image* _currentSmileImage = nullptr;
    std::vector<engine::Image*> _stars;
    engine::Color _starDisableColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color _starEnableColor{1, 0.8f, 0.1f, 1};
    engine::GameObject* _rateLessButton = nullptr;
    engine::GameObject* _rate5Button = nullptr;
    std::vector<engine::ParticleSystem*> _particles;
    bool _isTapped = false;
    Player* _player = nullptr;
    bool _isChecked = false;
    std::unique_ptr<CoroutineWrapper::Timer> _recheck;
    // The check before: a check replaces its timer from inside that timer's own action, which still
    // runs on it, so the old one lives until the next replacement.
    std::unique_ptr<CoroutineWrapper::Timer> _endedRecheck;
    CoroutineWrapper::CoroutineObject _hideCor{this, [this] { return HideAfterRate(); }};
};
