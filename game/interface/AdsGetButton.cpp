/*
 * Switches the button between its ad look and its loading look from a single flag.
 */
#include "game/interface/AdsGetButton.h"

void AdsGetButton::Awake() {
    // AdsCheck() uses the four parts without testing them, so an empty one has to stop here.
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
}

void AdsGetButton::AdsCheck(bool available) {
    _button->SetInteractable(available);
    _loadingImage->SetActive(!available);
    _adsImage->SetActive(available);
    _adsText->SetActive(available);
}

std::optional<FieldFault> AdsGetButton::Validate() const {
    return FirstEmpty({{"_button", _button},
                       {"_adsImage", _adsImage},
                       {"_adsText", _adsText},
                       {"_loadingImage", _loadingImage}});
}
