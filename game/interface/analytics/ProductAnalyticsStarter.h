#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"

#include <string>

// Starts the product-analytics client with its key and its logging on; the game sends it no events.
// Kept across scene loads; a later copy removes itself.
class ProductAnalyticsStarter : public engine::Component {
  public:
    // The key the client is started with unless the scene gives another: 32 lower-case hex digits.
    static constexpr const char* DEFAULT_API_KEY = "00000000000000000000000000000000";

    static ProductAnalyticsStarter* Instance(engine::Engine& engine);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ProductAnalyticsStarter>& t) {
        t.Field("_apiKey", &ProductAnalyticsStarter::_apiKey);
    }

  private:
    std::string _apiKey = DEFAULT_API_KEY;
};
