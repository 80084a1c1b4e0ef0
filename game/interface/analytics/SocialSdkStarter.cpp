/*
 * Initialises the social SDK from the first copy to wake and activates the app once the SDK is
 * ready, straight away if it already was.
 */
#include "game/interface/analytics/SocialSdkStarter.h"

#include "engine/core/Engine.h"
#include "engine/services/SocialSdk.h"
#include "game/interface/analytics/AnalyticsStatics.h"

void SocialSdkStarter::Awake() {
    if (!AnalyticsStatics::KeepFirst(*this, AnalyticsStatics::Of(GetEngine()).socialExists)) {
        return;
    }
    engine::Engine& engine = GetEngine();
    auto& sdk = engine.Module<engine::SocialSdk>();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The callbacks capture the engine and the SDK module, not this component, so they do not
    // depend on it still being alive.
    sdk.Init(
        [&engine, &sdk] {
            if (sdk.IsInitialized()) {
                sdk.ActivateApp();
            } else {
                engine.GetLog().Warning(INIT_FAILED);
            }
        },
        [&engine](bool gameShown) { engine.GetTime().SetTimeScale(gameShown ? 1.0f : 0.0f); });
}
