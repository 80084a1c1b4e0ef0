#pragma once

#include "game/foundation/Indicator/BaseIndicator.h"
#include "game/goods/storages/HandOverStorage.h"

// An input (of a machine): carriers standing in its trigger put its good into it, one item each per
// tick, until it is full. Its empty indicator plays while it holds nothing.
class ResourceLoader : public HandOverStorage<ResourceLoader> {
  public:
    engine::Event<BaseCarriedObject&> LoadingEvent;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    bool CheckingAvailability() override;
    void OnSuccess() override;
    BaseCarriedObject* GetObject() override;

    template <class B> static void Describe(B& t) {
        t.template Base<HandOverStorage<ResourceLoader>>();
        t.Field("_emptyIndicator", &ResourceLoader::_emptyIndicator);
    }

  private:
    void ShowEmptiness();

    Indicator::BaseIndicator* _emptyIndicator = nullptr;
    bool _indicating = false;
};
