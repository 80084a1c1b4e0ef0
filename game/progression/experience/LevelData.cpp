/*
 * Answers lookups in an experience table and reads it from JSON. A level is the count of
 * thresholds reached, and it then picks the reward and the hall. Reading fills a fresh object and
 * replaces the target last, after Check has gone over the rising order that the binary search in
 * LevelOf relies on.
 */
#include "game/progression/experience/LevelData.h"

#include "engine/assets/FieldCodec.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace Tessary::Exp {

namespace {

// An index outside the list takes the nearest end: with three entries, 7 gives the last and -1 the
// first. The pointer leads into the list and lasts only while the list is unchanged.
template <class T> const T* NearestEntry(const std::vector<T>& list, int index) {
    if (list.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(list.size()) - 1;
    return &list[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

} // namespace

int LevelData::LevelOf(int points) const {
    // A threshold counts once it is equalled: with 10 and 30, 9 points give level 0, 10 give 1 and
    // 30 give 2.
    auto above = std::upper_bound(_expOnLevel.begin(), _expOnLevel.end(), points);
    return static_cast<int>(above - _expOnLevel.begin());
}

int LevelData::RewardOf(int level) const {
    // Indexed by the level itself, so the first entry belongs to level 0.
    const int* reward = NearestEntry(_rewardOnLevel, level);
    return reward ? *reward : 0;
}

const HallData* LevelData::HallOf(int level) const {
    // Halls start at level 1, which takes entry 0; level 0 asks for -1 and gets entry 0 too.
    return NearestEntry(_hallDatas, level - 1);
}

void LevelData::Check(engine::LoadContext& ctx) const {
    for (std::size_t i = 1; i < _expOnLevel.size(); ++i) {
        // Equal neighbours would skip a level: with 10 and 10, ten points jump from 0 to 2.
        if (_expOnLevel[i] <= _expOnLevel[i - 1]) {
            ctx.Fail("the thresholds of '_expOnLevel' must rise strictly: entry " + std::to_string(i) + " (" +
                     std::to_string(_expOnLevel[i]) + ") is not above entry " + std::to_string(i - 1) + " (" +
                     std::to_string(_expOnLevel[i - 1]) + ")");
        }
    }
}

void ReadField(const nlohmann::json& j, HallData& value, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected a hall object");
    }
    // Keys left out keep their defaults, not what `value` held before.
    HallData read;
    for (const auto& [key, field] : j.items()) {
        if (key == "_iconInLevelUI") {
            engine::ReadField(field, read._iconInLevelUI, ctx);
        } else if (key == "_floorTexture") {
            engine::ReadField(field, read._floorTexture, ctx);
        } else if (key == "_wallTexture") {
            engine::ReadField(field, read._wallTexture, ctx);
        } else {
            ctx.Fail("a hall has no field '" + key + "'");
        }
    }
    value = read;
}

void ReadField(const nlohmann::json& j, LevelData& value, engine::LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an experience table object");
    }
    LevelData read;
    for (const auto& [key, field] : j.items()) {
        if (key == "_expOnLevel") {
            engine::ReadField(field, read._expOnLevel, ctx);
        } else if (key == "_rewardOnLevel") {
            engine::ReadField(field, read._rewardOnLevel, ctx);
            // A reward may be zero but not negative.
            engine::CheckWithin(field, 0, std::numeric_limits<int>::max(), ctx);
        } else if (key == "_hallDatas") {
            engine::ReadField(field, read._hallDatas, ctx);
        } else if (key == "_floarMaterial") {
            engine::ReadField(field, read._floarMaterial, ctx);
        } else if (key == "_wallMaterial") {
            engine::ReadField(field, read._wallMaterial, ctx);
        } else {
            ctx.Fail("an experience table has no field '" + key + "'");
        }
    }
    // Waits for the whole object, since keys may come in any order.
    read.Check(ctx);
    value = std::move(read);
}

} // namespace Tessary::Exp
