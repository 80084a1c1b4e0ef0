#pragma once

#include "engine/core/Engine.h"

#include <string>

namespace engine {

// The product-analytics client's local stand-in: the game only switches its logging on and
// initialises it with a key, and nothing is sent. It records the initialisations; the key stays in
// memory and is never written.
class ProductAnalyticsClient : public EngineModule {
  public:
    explicit ProductAnalyticsClient(Engine&) {}

    void SetLogging(bool logging) { _logging = logging; }
    void Init(const std::string& apiKey) {
        _apiKey = apiKey;
        ++_initCount;
    }

    bool Logging() const { return _logging; }
    int InitCount() const { return _initCount; }
    const std::string& ApiKey() const { return _apiKey; }

  private:
    bool _logging = false;
    int _initCount = 0;
    std::string _apiKey;
};

} // namespace engine
