#pragma once

#include "game/foundation/SceneCheck/SceneCheck.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Creation steps run in scene order, so a component that relies on another at creation needs it
// listed first. Warns for every linked component that comes after the one relying on it.
template <class Later, class Earlier> class OrderRule : public SceneRule {
  public:
    using Links = std::function<std::vector<const Earlier*>(const Later&)>;

    // `links` names the components that `Later` relies on; `reason` tells the author why it matters.
    OrderRule(Links links, std::string reason) : _links(std::move(links)), _reason(std::move(reason)) {}

    void Check(const SceneCheckContext& context) const override {
        for (const Later* later : context.All<Later>()) {
            for (const Earlier* earlier : _links(*later)) {
                if (earlier && context.OrderOf(*earlier) > context.OrderOf(*later)) {
                    context.Warn(later->GetGameObject(),
                                 later->TypeName() + " is listed before the " + earlier->TypeName() + " on " +
                                     SceneCheckContext::Name(earlier->GetGameObject()) +
                                     " that it relies on; " + _reason);
                }
            }
        }
    }

  private:
    Links _links;
    std::string _reason;
};

// A field value no scene may hold: its field and what is wrong with it.
struct FieldFault {
    std::string field;
    std::string message;
};

// The first of the named references that is empty, for components that need all of them.
inline std::optional<FieldFault>
FirstEmpty(std::initializer_list<std::pair<const char*, const void*>> fields) {
    for (const auto& [field, value] : fields) {
        if (!value) {
            return FieldFault{field, "is empty"};
        }
    }
    return std::nullopt;
}

// A component built outside a scene file was never checked at load: its creation step refuses the
// fault the load would have refused.
[[noreturn]] void ThrowFieldFault(const engine::Component& component, const FieldFault& fault);

// Fails the load at the first component of kind T whose fields its validator rejects.
template <class T> class FieldRule : public SceneRule {
  public:
    using Validator = std::function<std::optional<FieldFault>(const T&)>;

    explicit FieldRule(Validator validate) : _validate(std::move(validate)) {}

    void Check(const SceneCheckContext& context) const override {
        for (const T* component : context.All<T>()) {
            if (auto fault = _validate(*component)) {
                context.Fail(*component, fault->field, fault->message);
            }
        }
    }

  private:
    Validator _validate;
};
