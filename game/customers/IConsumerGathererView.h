#pragma once

#include "game/customers/Order.h"

#include <vector>

// The order bubble above a customer.
class IConsumerGathererView {
  public:
    virtual void UpdatePanels(const std::vector<Order*>& orders) = 0;

  protected:
    ~IConsumerGathererView() = default;
};
