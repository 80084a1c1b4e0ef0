#pragma once

#include "engine/assets/TypeRegistry.h"
#include "game/foundation/Indicator/BaseIndicator.h"

namespace Indicator {

// Shows the state by a sign object over its owner.
class SignIndicator : public BaseIndicator {
  public:
    void Awake() override;
    void Play() override;
    void Stop() override;

    static void Describe(engine::TypeBuilder<SignIndicator>& t) { t.Field("_sign", &SignIndicator::_sign); }

  private:
    engine::GameObject* _sign = nullptr;
};

} // namespace Indicator
