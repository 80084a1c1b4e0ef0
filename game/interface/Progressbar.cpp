/*
 * Passes progress and its text to the slider and label, skipping whichever is unset.
 */
#include "game/interface/Progressbar.h"

void Progressbar::SetProgress(float progress) {
    if (_slider) {
        _slider->SetValue(progress);
    }
}

void Progressbar::SetProgressText(std::string text) {
    if (_progressText) {
        _progressText->SetText(std::move(text));
    }
}
