#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/SceneCheck/SceneRules.h"

#include <optional>

// The watch-an-ad button: offered with its ad look while an ad is ready, greyed out behind a
// loading image while none is.
class AdsGetButton : public engine::Component {
  public:
    engine::Button* Button() const { return _button; }
    void SetButton(engine::Button* button) { _button = button; }

    void AdsCheck(bool available);
    void Awake() override;
    std::optional<FieldFault> Validate() const;

    static void Describe(engine::TypeBuilder<AdsGetButton>& t) {
        t.Field("_button", &AdsGetButton::_button)
            .Field("_adsImage", &AdsGetButton::_adsImage)
            .Field("_adsText", &AdsGetButton::_adsText)
            .Field("_loadingImage", &AdsGetButton::_loadingImage)
            .Field("_adsCheck", &AdsGetButton::_adsCheck)
            .Method("AdsCheck", &AdsGetButton::AdsCheck);
    }

  private:
    engine::Button* _button = nullptr;
    engine::GameObject* _adsImage = nullptr;
    engine::GameObject* _adsText = nullptr;
    engine::GameObject* _loadingImage = nullptr;
    // Kept for the scene files that set it; nothing reads it.
    bool _adsCheck = true;
};
