#pragma once

#include "engine/ui/Text.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/goods/movement/Player.h"
#include "game/progression/bonus/BaseBonus.h"

#include <memory>
#include <string>
#include <vector>

// A bonus with two separate countdowns: the offer stays up for `_deactivateTime`, the granted
// effect lasts `_duration`. Withdrawing an offer never touches an effect that still runs, so an
// effect granted earlier always ends and is undone.
class BaseBonusWithTimer : public BaseBonus {
  public:
    void Constructor(Player& player) { _player = &player; }

    const std::vector<engine::Text*>& TimerTexts() const { return _timerTexts; }
    float Duration() const { return _duration; }
    void SetDuration(float duration) { _duration = duration; }
    float DeactivateTime() const { return _deactivateTime; }
    CoroutineWrapper::Timer* DeactivateTimer() const { return _deactivateTimer.get(); }
    bool EffectRuns() const { return _timer && _timer->IsProcessing(); }
    Player* GetPlayer() const { return _player; }

    void Awake() override;
    bool Prepare() override;
    void Activate() override;
    void Deactivate() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseBonus>();
        t.Field("_timerTexts", &BaseBonusWithTimer::_timerTexts)
            .Field("_duration", &BaseBonusWithTimer::_duration)
            .Field("_deactivateTime", &BaseBonusWithTimer::_deactivateTime)
            .Inject(&BaseBonusWithTimer::Constructor);
    }

  protected:
    BaseBonusWithTimer() = default;

    void UpdateTimer(float elapsed);
    void ShowOnLabels(const std::string& text);

    std::vector<engine::Text*> _timerTexts;
    float _duration = 0;
    float _deactivateTime = 0;
    std::unique_ptr<CoroutineWrapper::Timer> _timer;
    std::unique_ptr<CoroutineWrapper::Timer> _deactivateTimer;
    Player* _player = nullptr;
};
