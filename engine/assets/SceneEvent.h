#pragma once

#include "engine/assets/LoadContext.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace engine {

using SceneCall = std::function<void()>;

// Calls a scene file binds to an event, made in list order: each a method that the target
// component's class registers in its `Describe` (`Method`), with at most one constant argument, or
// `SetActive` with a bool on the target object. In a file it is a list of
// {"target": {"ref": id}, "method": name, "argument": value}; an object target takes the method
// from the first of its components whose class registers it. A method that no such class
// registers fails the load.
class SceneEvent {
  public:
    void Invoke() const;
    bool Empty() const { return _calls.empty(); }
    void Add(SceneCall call) { _calls.push_back(std::move(call)); }
    void Clear() { _calls.clear(); }

  private:
    std::vector<SceneCall> _calls;
};

void ReadField(const nlohmann::json& j, SceneEvent& value, LoadContext& ctx);

} // namespace engine
