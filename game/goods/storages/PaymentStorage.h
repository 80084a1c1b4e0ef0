#pragma once

#include "game/goods/storages/BaseStorage.h"

// The pile into which a buy place receives the player's coins; the buy place brings its own check
// and hand-over step.
class PaymentStorage final : public BaseStorage {
  public:
    template <class B> static void Describe(B& t) { t.template Base<BaseStorage>(); }
};
