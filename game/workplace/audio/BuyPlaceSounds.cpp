/*
 * Validates the source and the buy place on Awake before calling Listen, because the subclasses'
 * Listen dereferences the place.
 */
#include "game/workplace/audio/BuyPlaceSounds.h"

namespace Tessary::Audio::BuyPlace {

void BuyPlaceSound::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    Listen();
}

std::optional<FieldFault> BuyPlaceSound::Validate() const {
    return FirstEmpty({{"_source", _source}, {"_buyPlace", _buyPlace}});
}

} // namespace Tessary::Audio::BuyPlace
