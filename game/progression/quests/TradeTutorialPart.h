/*
 * Declares a tutorial step that waits on one OrderLoader, with its scene check and its field
 * description.
 */
#pragma once

#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/progression/quests/BaseTutorialPart.h"

#include <optional>

class OrderLoader;

// Finished when the checkout has served a customer.
class TradeTutorialPart : public BaseTutorialPart {
  public:
    std::optional<FieldFault> Validate() const { return FirstEmpty({{"_orderLoader", _orderLoader}}); }
    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorialPart>();
        t.Field("_orderLoader", &TradeTutorialPart::_orderLoader);
    }

  protected:
    void StartWatching() override;

  private:
    void OnServed();

    // Not owned. With null, StartWatching subscribes to nothing and the step cannot finish by
    // itself; Validate reports the empty field.
    OrderLoader* _orderLoader = nullptr;
};
