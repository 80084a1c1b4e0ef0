/*
 * Supplies the bonus and chooser tests with a test engine, bonuses that record their events and
 * choosers whose settings a test can pick. The subclasses write the inherited settings in their
 * constructors, so the values are in place as soon as the component exists. Tests move time on
 * with Step and StepSeconds, which count 60 frames to a second.
 */
#pragma once

#include "engine/ui/Text.h"
#include "game/progression/bonus/BaseBonusWithTimer.h"
#include "game/progression/bonus/BonusChoiser.h"
#include "game/progression/bonus/SingleBonusChoiser.h"
#include "support/TestEngine.h"

#include <string>
#include <vector>

// A timed bonus with its lengths set before its creation step, and a journal of its events.
class TimedBonus : public BaseBonusWithTimer {
  public:
    TimedBonus(float duration, float deactivateTime, std::vector<engine::Text*> labels = {}) {
        _duration = duration;
        _deactivateTime = deactivateTime;
        _timerTexts = std::move(labels);
        // The handlers capture this, so the bonus must stay at the address where it was built.
        PrepareEvent.Subscribe([this](BaseBonus&) { Events.push_back("prepare"); });
        ActivateEvent.Subscribe([this](BaseBonus&) { Events.push_back("activate"); });
        DeactivateEvent.Subscribe([this](BaseBonus&) { Events.push_back("deactivate"); });
        FinishEvent.Subscribe([this](BaseBonus&) { Events.push_back("finish"); });
    }

    std::vector<std::string> Events;
};

// Designated initialisers must name these fields in the order declared here. Fields left out keep
// their defaults: with .period = 40 alone, the limits are still 40 and 120.
struct ChoiserSettings {
    int minWeight = 1;
    int maxWeight = 4;
    int minPeriod = 40;
    int maxPeriod = 120;
    float period = 60;
    float delta = 10;
    float chance = 1;
};

template <class Choiser> class TestChoiserOf : public Choiser {
  public:
    TestChoiserOf(std::vector<BaseBonus*> bonuses, const ChoiserSettings& s) {
        // The base class depends on the template parameter, so its members are found only through
        // this->.
        this->_bonuses = std::move(bonuses);
        this->_minProbabilityCoefficient = s.minWeight;
        this->_maxProbabilityCoefficient = s.maxWeight;
        this->_minDurationBetweenChoise = s.minPeriod;
        this->_maxDurationBetweenChoise = s.maxPeriod;
        this->_durationBetweenChoise = s.period;
        this->_durationBetweenChoiseDelta = s.delta;
        this->_appearenceProbability = s.chance;
    }
};

using TestChoiser = TestChoiserOf<BonusChoiser>;
using TestSingleChoiser = TestChoiserOf<SingleBonusChoiser>;

class BonusFixture {
  protected:
    void Step(int frames = 1) { _engine.Step(frames); }
    // Adding a half before the cast rounds to the nearest frame, so a product just under a whole
    // number does not lose one: 40.1 seconds gives 2406 frames.
    void StepSeconds(float seconds) { _engine.Step(static_cast<int>(seconds * 60 + 0.5f)); }

    TimedBonus& AddBonus(float duration, float deactivateTime, std::vector<engine::Text*> labels = {}) {
        return *_engine->CreateObject("bonus").AddComponent<TimedBonus>(duration, deactivateTime, labels);
    }
    engine::Text& AddLabel() { return *_engine->CreateObject("label").AddComponent<engine::Text>(); }

    TestEngine _engine{{{}, 7}};
};
