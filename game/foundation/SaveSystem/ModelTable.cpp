/*
 * Keeps a fixed table that pairs each model's class name with a function making a fresh one, so a
 * name read from a save file can become an object.
 */
#include "game/foundation/SaveSystem/ModelTable.h"

#include "game/foundation/SaveSystem/Models.h"

#include <algorithm>
#include <array>

namespace SaveSystem {

namespace {

template <class T> constexpr ModelKind KindOf() {
    return {T::CLASS_NAME, [] { return std::unique_ptr<IData>(std::make_unique<T>()); }};
}

// The size is written out: an extra entry fails to compile, while a missing one would leave a null
// create function at the end.
constexpr std::array<ModelKind, 13> MODELS = {
    KindOf<BuyPlaceModel>(),
    KindOf<PlayerGathererModel>(),
    KindOf<LevelModel>(),
    KindOf<RoomData>(),
    KindOf<StorageData>(),
    KindOf<StorageModel>(),
    KindOf<TutorialModel>(),
    KindOf<TutorialPartModel>(),
    KindOf<UpgraderModel>(),
    KindOf<Exp::ExperienceModel>(),
    KindOf<Tessary::Toilet::ToiletModel>(),
    KindOf<Tessary::Rewarder::RewarderData>(),
    KindOf<Tessary::Grade::GradeModel>(),
};

} // namespace

std::span<const ModelKind> KnownModels() {
    return MODELS;
}

std::unique_ptr<IData> CreateModel(std::string_view className) {
    // Linear search by exact, case-sensitive name, namespace prefix included: "ExperienceModel"
    // finds nothing, "Exp.ExperienceModel" does.
    auto it = std::find_if(MODELS.begin(), MODELS.end(),
                           [&](const ModelKind& kind) { return kind.className == className; });
    return it == MODELS.end() ? nullptr : it->create();
}

} // namespace SaveSystem
