#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

// The quest bar: how far the current quest has come, as a bar and as its "k/N" label.
class Progressbar : public engine::Component {
  public:
    void SetProgress(float progress);
    void SetProgressText(std::string text);

    static void Describe(engine::TypeBuilder<Progressbar>& t) {
        t.Field("_slider", &Progressbar::_slider).Field("_progressText", &Progressbar::_progressText);
    }

  private:
    engine::Slider* _slider = nullptr;
    engine::Text* _progressText = nullptr;
};
