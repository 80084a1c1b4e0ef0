#include "game/interface/analytics/ProductAnalyticsStarter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/ProductAnalyticsClient.h"
#include "game/interface/analytics/AnalyticsStatics.h"

#include <algorithm>

namespace {

constexpr std::size_t KEY_LENGTH = 32;

bool IsKey(const std::string& key) {
    return key.size() == KEY_LENGTH && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace

ProductAnalyticsStarter* ProductAnalyticsStarter::Instance(engine::Engine& engine) {
    return AnalyticsStatics::Live(engine, &AnalyticsStatics::product);
}

// A key of the wrong form would only be refused by the service: the client is not started with it,
// and the log says so without showing it.
void ProductAnalyticsStarter::Awake() {
    AnalyticsStatics& statics = AnalyticsStatics::Of(GetEngine());
    if (!AnalyticsStatics::KeepFirst(*this, statics.productExists)) {
        return;
    }
    statics.product = this;
    auto& client = GetEngine().Module<engine::ProductAnalyticsClient>();
    client.SetLogging(true);
    if (!IsKey(_apiKey)) {
        GetEngine().GetLog().Error("ProductAnalyticsStarter on '" + GetGameObject().Name() +
                                   "': _apiKey is not 32 lower-case hex digits; product analytics stays off");
        return;
    }
    client.Init(_apiKey);
}

void ProductAnalyticsStarter::OnDestroy() {
    AnalyticsStatics::Forget(*this, &AnalyticsStatics::product);
}
