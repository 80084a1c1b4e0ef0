#pragma once

#include "engine/assets/LoadContext.h"

#include <nlohmann/json.hpp>

namespace engine {
class Transform;
}
class BaseStorage;

// One input of a machine: how many units a cycle takes from which storage, and where its items fly.
class InputStorageInfo {
  public:
    int RecourcesAmountFromInput() const { return _recourcesAmountFromInput; }
    BaseStorage* InputStorage() const { return _inputStorage; }
    engine::Transform* EndPosition() const { return _endPosition; }

    friend void ReadField(const nlohmann::json& j, InputStorageInfo& value, engine::LoadContext& ctx);

  private:
    int _recourcesAmountFromInput = 1;
    BaseStorage* _inputStorage = nullptr;
    engine::Transform* _endPosition = nullptr;
};

void ReadField(const nlohmann::json& j, InputStorageInfo& value, engine::LoadContext& ctx);
