#pragma once

#include "game/customers/IndependentOrderLoader.h"

// The checkout of diners who stood up from a table: each one ready at it hands over what it still
// holds (nothing, once it has eaten), counts as served and pays its table bill on the spot.
class IndependentTableOrderLoader final : public IndependentOrderLoader {
  public:
    template <class B> static void Describe(B& t) { t.template Base<IndependentOrderLoader>(); }

  protected:
    engine::Routine Trade() override;
};
