#pragma once

#include "game/customers/IOrder.h"

#include <vector>

// The order bubble above a customer.
class IConsumerGathererView {
  public:
    virtual void UpdatePanels(const std::vector<IOrder*>& orders) = 0;

  protected:
    ~IConsumerGathererView() = default;
};
