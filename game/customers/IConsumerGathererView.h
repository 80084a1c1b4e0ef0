#pragma once

#include "game/customers/Order.h"

#include <vector>

// The order bubble above a customer.
class IConsumerGathererView {
  public:
    // Shows the bubble with the first open line in slot 0, or hides it with every slot.
    virtual void TurnPanels(bool state, const std::vector<Order*>& orders) = 0;
    // Rewrites slot 0 with the first open line's progress.
    virtual void UpdatePanels(const std::vector<Order*>& orders) = 0;
    // Leaves only slot 0 shown.
    virtual void TurnPanel() = 0;
    // Shows only the paying sign.
    virtual void TurnCash() = 0;
    // Shows only the smile, for a while.
    virtual void TurnSmile() = 0;

  protected:
    ~IConsumerGathererView() = default;
};
