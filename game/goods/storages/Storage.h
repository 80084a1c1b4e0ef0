#pragma once

#include "game/goods/storages/HandOverStorage.h"

#include <vector>

class AssistantGatherer;

// An output pile (beside a machine or a field): carriers standing in its trigger take from it, the
// highest priority first, more items per tick from a larger pile.
class Storage : public HandOverStorage<Storage> {
  public:
    engine::Event<BaseCarriedObject&> GaheringEvent;

    float CurrentTakingCoef() const { return _currentTakingCoef; }
    void SetCurrentTakingCoef(float coef) { _currentTakingCoef = coef; }
    float TakingCoef() const { return _takingCoef; }
    // A hired worker fetching from here; the workers share the load.
    void AddTargetedAssistant(AssistantGatherer& assistant);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    bool CheckingAvailability() override;
    void OnSuccess() override;

    template <class B> static void Describe(B& t) {
        t.template Base<HandOverStorage<Storage>>();
        t.Field("_takingCoef", &Storage::_takingCoef)
            .Field("_anavailableGatherers", &Storage::_anavailableGatherers);
    }

  private:
    bool IsServed(BaseGatherer& gatherer);
    // How many items a carrier may take in this attempt, from the pile as it is now.
    int TakeBound() const;
    void ShareNeededCounts();

    float _takingCoef = 1;
    std::vector<BaseGatherer*> _anavailableGatherers;
    std::vector<AssistantGatherer*> _targetedAssistants;
    float _currentTakingCoef = 1;
};
