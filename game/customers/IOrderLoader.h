#pragma once

class Consumer;
class ConsumersQueue;

// A self-service checkout as a customer choosing where to pay sees it: its waiting line.
class IOrderLoader {
  public:
    virtual ConsumersQueue& Queue() const = 0;
    // Puts the customer in the line; it walks to its pose.
    virtual void AddConsumerInQueue(Consumer& consumer) = 0;

  protected:
    ~IOrderLoader() = default;
};
