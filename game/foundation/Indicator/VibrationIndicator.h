#pragma once

#include "engine/assets/TypeRegistry.h"
#include "game/foundation/Indicator/BaseIndicator.h"
#include "game/foundation/Settings/Vibration.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/objects/ConsumableType.h"

namespace Indicator {

// A haptic pulse for every good the player picks up or puts down, while the vibration switch is on.
class VibrationIndicator : public BaseIndicator {
  public:
    static constexpr const char* VIBRATION_KEY = "Vibration";

    void Constructor(Settings::Vibration::Vibration& vibro) { _vibro = &vibro; }
    void Awake() override;
    void OnDestroy() override;
    void Play() override;
    void Stop() override {}
    void Play(ConsumableType type);

    static void Describe(engine::TypeBuilder<VibrationIndicator>& t) {
        t.Field("_gatherer", &VibrationIndicator::_gatherer).Inject(&VibrationIndicator::Constructor);
    }

  private:
    using GoodHandler = void (VibrationIndicator::*)(ConsumableType);
    static constexpr GoodHandler ON_GOOD = &VibrationIndicator::Play;

    PlayerGatherer* _gatherer = nullptr;
    Settings::Vibration::Vibration* _vibro = nullptr;
};

} // namespace Indicator
