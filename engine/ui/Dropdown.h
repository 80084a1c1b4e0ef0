#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Text;

// A drop-down list. Its caption shows the chosen option; `Toggle` (bound to the caption's button)
// opens and closes the list object, and `Select` (bound to each option's button with its index)
// chooses an option and closes the list. The listeners hear each change of the choice, not a choice
// made again; an index outside the options changes nothing.
class Dropdown : public Component {
  public:
    Event<int> ValueChangedEvent;

    int Value() const { return _value; }
    const std::vector<std::string>& Options() const { return _options; }
    bool IsOpen() const;

    void Awake() override { ShowCaption(); }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void Toggle();
    void Select(int value);

    template <class B> static void Describe(B& t) {
        t.Field("_options", &Dropdown::_options)
            .Field("_value", &Dropdown::_value)
            .Field("_caption", &Dropdown::_caption)
            .Field("_list", &Dropdown::_list)
            .Method("Toggle", &Dropdown::Toggle)
            .Method("Select", &Dropdown::Select);
    }

  private:
    bool Holds(int value) const { return value >= 0 && value < static_cast<int>(_options.size()); }
    void ShowCaption();

    std::vector<std::string> _options;
    int _value = 0;
    Text* _caption = nullptr;
    GameObject* _list = nullptr;
};

} // namespace engine
