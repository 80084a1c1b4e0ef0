#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/foundation/SceneCheck/SceneRules.h"

#include <optional>

// A reusable "+amount" label that flies up from the avatar when money was collected; the wallet
// moves its object and writes its text.
class MoneyNotification : public engine::Component {
  public:
    engine::Text& MoneyCounter() const { return *_text; }
    bool InProcess() const { return _inProcess; }
    // Shows or hides the label; a shown label is in use.
    void Turn(bool state);
    // A label without its text field.
    std::optional<FieldFault> Validate() const { return FirstEmpty({{"_text", _text}}); }

    static void Describe(engine::TypeBuilder<MoneyNotification>& t) {
        t.Field("_text", &MoneyNotification::_text).Field("_inProcess", &MoneyNotification::_inProcess);
    }

  private:
    engine::Text* _text = nullptr;
    bool _inProcess = false;
};
