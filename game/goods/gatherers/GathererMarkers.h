#pragma once

// Carriers a money storage pays out to.
class IMoneyGatherer {
  protected:
    ~IMoneyGatherer() = default;
};

// Carriers that may throw leftovers into a trash can.
class ITrashcanThrowing {
  protected:
    ~ITrashcanThrowing() = default;
};
