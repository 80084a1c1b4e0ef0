#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/SceneCheck/SceneRules.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class Order;

// One slot of an order bubble: the picture of a line's good and how many of it arrived.
class OrderPanel : public engine::Component {
  public:
    engine::Text* Text() const { return _text; }
    engine::Image* Image() const { return _image; }
    engine::GameObject* Cloud() const { return _cloud; }
    engine::Slider* Slider() const { return _slider; }

    void SetText(std::string text) { _text->SetText(std::move(text)); }
    // Shows the line's picture and progress, and the slot itself.
    void Show(const Order& line);
    void Turn(bool state) { GetGameObject().SetActive(state); }

    // A slot that cannot show a line: no label or no picture.
    std::optional<FieldFault> Validate() const;
    // A list of slots with an empty entry.
    static std::optional<FieldFault> ValidateSlots(const std::vector<OrderPanel*>& slots);
    static void TurnAll(const std::vector<OrderPanel*>& slots, bool state);
    // How many of `lines` order lines the slots show: lines past the last slot are left out, which
    // `view` reports once, the first time.
    static std::size_t Fitting(const std::vector<OrderPanel*>& slots, std::size_t lines,
                               const engine::Component& view, bool& reported);

    template <class B> static void Describe(B& t) {
        t.Field("_text", &OrderPanel::_text)
            .Field("_image", &OrderPanel::_image)
            .Field("_cloud", &OrderPanel::_cloud)
            .Field("_slider", &OrderPanel::_slider);
    }

  private:
    engine::Text* _text = nullptr;
    engine::Image* _image = nullptr;
    engine::GameObject* _cloud = nullptr;
    engine::Slider* _slider = nullptr;
};
