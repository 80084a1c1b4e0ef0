#pragma once

// The serving point a customer waits at; what the customer needs of it comes with the serving points.
class IOrderLoader {
  protected:
    ~IOrderLoader() = default;
};
