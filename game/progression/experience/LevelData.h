#pragma once

#include "engine/assets/LoadContext.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Tessary::Exp {

// The look of the hall at one experience level: the icon of the level-up window and the textures
// of the floor and the walls.
class HallData {
  public:
    const std::string& IconInLevelUI() const { return _iconInLevelUI; }
    const std::string& FloorTexture() const { return _floorTexture; }
    const std::string& WallTexture() const { return _wallTexture; }

    friend void ReadField(const nlohmann::json& j, HallData& value, engine::LoadContext& ctx);

  private:
    std::string _iconInLevelUI;
    std::string _floorTexture;
    std::string _wallTexture;
};

// The experience table of a scene, written inline where it is used. Level L holds the points from
// threshold L - 1 up to threshold L; at or past the last threshold is the top level, the number of
// thresholds. Rewards are by level number; halls are level 1 first. The floor and wall materials
// are shared materials, named.
class LevelData {
  public:
    const std::vector<int>& ExpOnLevel() const { return _expOnLevel; }
    const std::vector<int>& RewardOnLevel() const { return _rewardOnLevel; }
    const std::vector<HallData>& HallDatas() const { return _hallDatas; }
    const std::string& FloarMaterial() const { return _floarMaterial; }
    const std::string& WallMaterial() const { return _wallMaterial; }

    int TopLevel() const { return static_cast<int>(_expOnLevel.size()); }
    // The level of `points`: the index of the first threshold above them, or the top level.
    int LevelOf(int points) const;
    // The reward of `level`, the nearest entry for a level outside the list, 0 without rewards.
    int RewardOf(int level) const;
    // The hall of `level`, the nearest one for a level outside the list; null without halls.
    const HallData* HallOf(int level) const;

    friend void ReadField(const nlohmann::json& j, LevelData& value, engine::LoadContext& ctx);

  private:
    // Thresholds must rise strictly: equal neighbours would make an empty level.
    void Check(engine::LoadContext& ctx) const;

    std::vector<int> _expOnLevel;
    std::vector<int> _rewardOnLevel;
    std::vector<HallData> _hallDatas;
    std::string _floarMaterial;
    std::string _wallMaterial;
};

void ReadField(const nlohmann::json& j, HallData& value, engine::LoadContext& ctx);
void ReadField(const nlohmann::json& j, LevelData& value, engine::LoadContext& ctx);

} // namespace Tessary::Exp
