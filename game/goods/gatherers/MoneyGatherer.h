/*
 * Holds the settings of the coin flight and starts one routine for each coin pushed, so several
 * can be in the air at once. Random picks between the min and max pairs give each coin its own
 * distance, times and scale.
 */
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/goods/gatherers/GathererMarkers.h"
#include "game/goods/objects/CarriedObjectsStack.h"

class BaseCarriedObject;

// Plays the flight of collected coins into the avatar: each coin bursts out to a random point, spins
// and swells there, then arcs into the pile's start point and goes back to its pool.
class MoneyGatherer final : public engine::Component, public IMoneyGatherer {
  public:
    // Takes the coin over and returns it to the pool when the flight ends, so the caller must not
    // do that too.
    void Push(BaseCarriedObject& coin);

    template <class B> static void Describe(B& t) {
        t.Field("_stack", &MoneyGatherer::_stack)
            .Field("_minDistanceMoneyGatherAnim", &MoneyGatherer::_minDistanceMoneyGatherAnim)
            .Field("_maxDistanceMoneyGatherAnim", &MoneyGatherer::_maxDistanceMoneyGatherAnim)
            .Field("_minTimeMidlMoneyGatherAnim", &MoneyGatherer::_minTimeMidlMoneyGatherAnim)
            .Field("_maxTimeMidlMoneyGatherAnim", &MoneyGatherer::_maxTimeMidlMoneyGatherAnim)
            .Field("_minTimeEndMoneyGatherAnim", &MoneyGatherer::_minTimeEndMoneyGatherAnim)
            .Field("_maxTimeEndMoneyGatherAnim", &MoneyGatherer::_maxTimeEndMoneyGatherAnim)
            .Field("_minMoneyScale", &MoneyGatherer::_minMoneyScale)
            .Field("_maxMoneyScale", &MoneyGatherer::_maxMoneyScale)
            .Field("_endScaleValue", &MoneyGatherer::_endScaleValue)
            .Field("_moneyOffset", &MoneyGatherer::_moneyOffset)
            .Field("_goToPlacyerCurve", &MoneyGatherer::_goToPlacyerCurve);
    }

  private:
    engine::Routine GatherAnimation(BaseCarriedObject& coin);

    // Only its start point is used here, as the flight's target; coins are not added to it.
    CarriedObjectsStack _stack;
    float _minDistanceMoneyGatherAnim = 0.1f;
    float _maxDistanceMoneyGatherAnim = 2.1f;
    // Also the upper limit of the random delay before a coin sets off.
    float _minTimeMidlMoneyGatherAnim = 0.1f;
    float _maxTimeMidlMoneyGatherAnim = 2.1f;
    float _minTimeEndMoneyGatherAnim = 0.1f;
    float _maxTimeEndMoneyGatherAnim = 2.1f;
    float _minMoneyScale = 1.15f;
    float _maxMoneyScale = 1.45f;
    // Zero by default, so the coin shrinks away on its way home.
    engine::Vector3 _endScaleValue{};
    engine::Vector3 _moneyOffset{0, 1, 0};
    // Height added to the straight homeward path, read from 0 at its start towards 1 at its end.
    engine::AnimationCurve _goToPlacyerCurve;
};
