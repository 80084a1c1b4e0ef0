#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/progression/bonus/BaseBonus.h"

#include <map>
#include <memory>
#include <vector>

// Offers one of the bonuses not on offer now, by weight, on a chance timer. A watched bonus gains
// weight and brings offers sooner; a declined or expired one loses weight and brings them later.
// Weights and period live in memory only.
class BonusChoiser : public engine::Component {
  public:
    const std::vector<BaseBonus*>& Bonuses() const { return _bonuses; }
    const std::map<BaseBonus*, int>& AppearenceProbabilityCoefficients() const {
        return _appearenceProbabilityCoefficients;
    }
    const std::vector<BaseBonus*>& AvailableBonuses() const { return _availableBonuses; }
    float DurationBetweenChoise() const { return _durationBetweenChoise; }
    CoroutineWrapper::Timer* ChoiseTimer() const { return _choiseTimer.get(); }

    void Awake() override;
    void Start() override { _choiseTimer->Start(); }
    virtual void Choise();

    static void Describe(engine::TypeBuilder<BonusChoiser>& t) {
        t.Field("_bonuses", &BonusChoiser::_bonuses)
            .Field("_minProbabilityCoefficient", &BonusChoiser::_minProbabilityCoefficient)
            .Field("_maxProbabilityCoefficient", &BonusChoiser::_maxProbabilityCoefficient)
            .Field("_minDurationBetweenChoise", &BonusChoiser::_minDurationBetweenChoise)
            .Field("_maxDurationBetweenChoise", &BonusChoiser::_maxDurationBetweenChoise)
            .Field("_durationBetweenChoise", &BonusChoiser::_durationBetweenChoise)
            .Field("_durationBetweenChoiseDelta", &BonusChoiser::_durationBetweenChoiseDelta)
            .Field("_appearenceProbability", &BonusChoiser::_appearenceProbability)
            .Within(0, 1);
    }

  protected:
    // The weighted pick over `candidates` and its offer; an offered bonus is no longer available.
    void OfferOneOf(const std::vector<BaseBonus*>& candidates);

  private:
    void IncreaseCoefficient(BaseBonus& bonus) { Learn(bonus, +1); }
    void ReduceCoefficient(BaseBonus& bonus) { Learn(bonus, -1); }
    void ReturnBonusToAvailable(BaseBonus& bonus);
    // Moves the bonus's weight by `step` and the period the other way, within their limits, and
    // restarts the period from zero.
    void Learn(BaseBonus& bonus, int step);
    void RestartTimer();

  protected:
    std::vector<BaseBonus*> _bonuses;
    int _minProbabilityCoefficient = 1;
    int _maxProbabilityCoefficient = 1;
    int _minDurationBetweenChoise = 0;
    int _maxDurationBetweenChoise = 0;
    float _durationBetweenChoise = 0;
    float _durationBetweenChoiseDelta = 0;
    float _appearenceProbability = 0;

  private:
    std::map<BaseBonus*, int> _appearenceProbabilityCoefficients;
    std::vector<BaseBonus*> _availableBonuses;
    std::unique_ptr<CoroutineWrapper::TimerWithProbability> _choiseTimer;
    // The timer replaced last, kept alive in case the replacement came from inside its own action.
    std::unique_ptr<CoroutineWrapper::TimerWithProbability> _retiredTimer;
};
