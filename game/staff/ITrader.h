#pragma once

// Staff whose presence at a self-service checkout lets it serve.
class ITrader {
  protected:
    ~ITrader() = default;
};
