#pragma once

// A storage that takes goods from the carriers standing at it.
class IResourceLoader {
  public:
    // Starts a hand-over when none is running.
    virtual void StartPut() = 0;

  protected:
    ~IResourceLoader() = default;
};
