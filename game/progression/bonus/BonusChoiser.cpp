/*
 * Keeps a weight for each bonus and a pool of those that may be offered, and lets a chance timer
 * draw from the pool. An offered bonus leaves the pool until its activate, deactivate or finish
 * event puts it back; the first two also shift its weight and the period. Awake has to run before
 * Start, which starts the timer made there.
 */
#include "game/progression/bonus/BonusChoiser.h"

#include "engine/core/Engine.h"
#include "game/foundation/Utilities/Probabilities.h"

#include <algorithm>

void BonusChoiser::Awake() {
    for (BaseBonus* bonus : _bonuses) {
        bonus->ActivateEvent.Subscribe(this, &BonusChoiser::IncreaseCoefficient);
        bonus->ActivateEvent.Subscribe(this, &BonusChoiser::ReturnBonusToAvailable);
        bonus->DeactivateEvent.Subscribe(this, &BonusChoiser::ReduceCoefficient);
        bonus->DeactivateEvent.Subscribe(this, &BonusChoiser::ReturnBonusToAvailable);
        bonus->FinishEvent.Subscribe(this, &BonusChoiser::ReturnBonusToAvailable);
    }
    _availableBonuses = _bonuses;
    for (BaseBonus* bonus : _bonuses) {
        // The middle in whole numbers: limits of 1 and 4 give 2.
        _appearenceProbabilityCoefficients[bonus] =
            (_minProbabilityCoefficient + _maxProbabilityCoefficient) / 2;
    }
    _choiseTimer = std::make_unique<CoroutineWrapper::TimerWithProbability>(
        this, [this] { Choise(); }, _durationBetweenChoise, _appearenceProbability);
}

void BonusChoiser::Choise() {
    OfferOneOf(_availableBonuses);
}

void BonusChoiser::OfferOneOf(const std::vector<BaseBonus*>& candidates) {
    if (candidates.empty()) {
        return;
    }
    std::vector<int> weights;
    weights.reserve(candidates.size());
    for (BaseBonus* bonus : candidates) {
        weights.push_back(_appearenceProbabilityCoefficients[bonus]);
    }
    // Weights stand in the order of the candidates, so the drawn index fits both lists.
    BaseBonus* chosen = candidates[Probabilities::GenerateFullGroup(weights, GetEngine().GetRandom())];
    // A bonus that fails to prepare stays in the pool and can be drawn again.
    if (chosen->Prepare()) {
        // `candidates` may be this very vector, so it must not be read after the erase.
        std::erase(_availableBonuses, chosen);
    }
}

void BonusChoiser::ReturnBonusToAvailable(BaseBonus& bonus) {
    // One offer can bring several of these events; a second entry would double the bonus's chance.
    if (std::find(_availableBonuses.begin(), _availableBonuses.end(), &bonus) == _availableBonuses.end()) {
        _availableBonuses.push_back(&bonus);
    }
}

void BonusChoiser::Learn(BaseBonus& bonus, int step) {
    int& weight = _appearenceProbabilityCoefficients[&bonus];
    weight = std::clamp(weight + step, _minProbabilityCoefficient, _maxProbabilityCoefficient);
    // With a period of 30 and a delta of 5, a step of +1 gives 25 and -1 gives 35, before the
    // limits.
    _durationBetweenChoise = std::clamp(_durationBetweenChoise - step * _durationBetweenChoiseDelta,
                                        static_cast<float>(_minDurationBetweenChoise),
                                        static_cast<float>(_maxDurationBetweenChoise));
    RestartTimer();
}

void BonusChoiser::RestartTimer() {
    if (_choiseTimer) {
        _choiseTimer->Stop();
    }
    _retiredTimer = std::move(_choiseTimer);
    _choiseTimer = std::make_unique<CoroutineWrapper::TimerWithProbability>(
        this, [this] { Choise(); }, _durationBetweenChoise, _appearenceProbability);
    _choiseTimer->Start();
}
