/*
 * Applies a configured flag to one referenced object during Awake, with both values supplied
 * through the fields registered in Describe.
 */
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Tessary::Others {

// Sets an object's active state when the scene starts.
class AwakeTurner final : public engine::Component {
  public:
    void Awake() override {
        // Without an object the component does nothing.
        if (_turnOnAwakeObject) {
            _turnOnAwakeObject->SetActive(_turnState);
        }
    }

    static void Describe(engine::TypeBuilder<AwakeTurner>& t) {
        t.Field("_turnState", &AwakeTurner::_turnState)
            .Field("_turnOnAwakeObject", &AwakeTurner::_turnOnAwakeObject);
    }

  private:
    // Unless the scene sets it, the object is switched off.
    bool _turnState = false;
    engine::GameObject* _turnOnAwakeObject = nullptr;
};

} // namespace Tessary::Others
