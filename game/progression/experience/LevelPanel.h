/*
 * Gives the level-up window's code typed access to the widgets set on the component, with no
 * behaviour of its own. Describe binds the saved field names to the private pointers, and Validate
 * reports a required one that is empty. The getters hand out plain pointers, so a caller has to
 * know which fields may be null.
 */
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/interface/AdsGetButton.h"

#include <optional>

namespace Tessary::Grade::UI {

// The level-up window: the new level and its reward, the advert, collect and close buttons, the
// image the money flies from, and the new hall's look.
class LevelPanel : public engine::Component {
  public:
    engine::Text* LevelText() const { return _levelText; }
    engine::Text* RewardText() const { return _rewardText; }
    AdsGetButton* AdsRewardButton() const { return _rewardButton; }
    // Goes through the advert button, which may be unset, so the result is null instead of a crash
    // and callers must check it.
    engine::Button* RewardButton() const { return _rewardButton ? _rewardButton->Button() : nullptr; }
    engine::Button* GetButton() const { return _getButton; }
    engine::Button* CloseButton() const { return _closeButton; }
    engine::Image* MoneyImage() const { return _moneyImage; }
    engine::Image* NewAreaImage() const { return _newAreaImage; }
    engine::Image* SkinImage() const { return _skinImage; }

    // The advert button and the new area image are left out of this check, so a window without
    // them is accepted. Code that uses either must allow for null, while the six fields listed
    // here can be used directly once the check has passed.
    std::optional<FieldFault> Validate() const {
        return FirstEmpty({{"_levelText", _levelText},
                           {"_rewardText", _rewardText},
                           {"_getButton", _getButton},
                           {"_closeButton", _closeButton},
                           {"_moneyImage", _moneyImage},
                           {"_skinImage", _skinImage}});
    }

    // The strings are the field names used outside the code, so renaming a member alone leaves
    // them valid.
    static void Describe(engine::TypeBuilder<LevelPanel>& t) {
        t.Field("_levelText", &LevelPanel::_levelText)
            .Field("_rewardText", &LevelPanel::_rewardText)
            .Field("_rewardButton", &LevelPanel::_rewardButton)
            .Field("_getButton", &LevelPanel::_getButton)
            .Field("_closeButton", &LevelPanel::_closeButton)
            .Field("_moneyImage", &LevelPanel::_moneyImage)
            .Field("_newAreaImage", &LevelPanel::_newAreaImage)
            .Field("_skinImage", &LevelPanel::_skinImage);
    }

  private:
    engine::Text* _levelText = nullptr;
    engine::Text* _rewardText = nullptr;
    AdsGetButton* _rewardButton = nullptr;
    engine::Button* _getButton = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::Image* _moneyImage = nullptr;
    engine::Image* _newAreaImage = nullptr;
    engine::Image* _skinImage = nullptr;
};

} // namespace Tessary::Grade::UI
