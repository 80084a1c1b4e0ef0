#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"

// Starts the social-network SDK and reports the app's activation to it, once a run: only the copy
// that is kept reports, so passing through a scene with another copy again counts nothing. While
// the SDK covers the game with its own screens, game time stands still.
class SocialSdkStarter : public engine::Component {
  public:
    static constexpr const char* INIT_FAILED = "Failed to Initialize the social SDK";

    void Awake() override;

    static void Describe(engine::TypeBuilder<SocialSdkStarter>&) {}
};
