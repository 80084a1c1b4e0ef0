#pragma once

#include "engine/assets/LoadContext.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Tessary::Grade {

// One variant of a grade: the level it gives, its furniture, the experience it is worth and the
// money multiplier of its block.
class GradeItem {
  public:
    GradeItem() = default;
    GradeItem(int level, float modifier, int experiencePointsCount = 0)
        : _level(level), _experiencePointsCount(experiencePointsCount), _modifier(modifier) {}

    int Level() const { return _level; }
    engine::GameObject* Model() const { return _model; }
    int ExperiencePointsCount() const { return _experiencePointsCount; }
    float Modifier() const { return _modifier; }
    const std::string& Sprite() const { return _sprite; }

    friend void ReadField(const nlohmann::json& j, GradeItem& value, engine::LoadContext& ctx);

  private:
    int _level = 0;
    engine::GameObject* _model = nullptr;
    int _experiencePointsCount = 0;
    float _modifier = 1;
    std::string _sprite;
};

void ReadField(const nlohmann::json& j, GradeItem& value, engine::LoadContext& ctx);

// The variants one grade place offers; they share a level, the last is the premium one.
class Grade {
  public:
    const std::vector<GradeItem>& GradeItems() const { return _gradeItems; }
    int Level() const { return _gradeItems.empty() ? 0 : _gradeItems.front().Level(); }

    friend void ReadField(const nlohmann::json& j, Grade& value, engine::LoadContext& ctx);

  private:
    std::vector<GradeItem> _gradeItems;
};

void ReadField(const nlohmann::json& j, Grade& value, engine::LoadContext& ctx);

// A part of a block that a chosen grade variant changes.
class IGradable {
  public:
    virtual void Grade(const GradeItem& item) = 0;

  protected:
    ~IGradable() = default;
};

} // namespace Tessary::Grade
