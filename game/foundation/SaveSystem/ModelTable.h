#pragma once

#include "game/foundation/SaveSystem/IData.h"

#include <memory>
#include <span>
#include <string_view>

namespace SaveSystem {

struct ModelKind {
    std::string_view className;
    std::unique_ptr<IData> (*create)();
};

// Every model class a save file may hold. A file picks one of these by its class name; nothing is
// ever made from a name that is not listed here.
std::span<const ModelKind> KnownModels();

// A new model of the class with this full name, or none when the class is not a saved model.
std::unique_ptr<IData> CreateModel(std::string_view className);

} // namespace SaveSystem
