#pragma once

#include "engine/assets/SceneEvent.h"
#include "game/customers/CarConsumer.h"
#include "game/progression/RewardSpawner.h"
#include "game/progression/bonus/BaseBonusWithButtonActivator.h"
#include "game/progression/experience/LevelRewarder.h"
#include "game/progression/levels/Level.h"
#include "game/progression/quests/Quest.h"

// A reward popup's ad button that pays the reward multiplied: it offers itself each time its popup
// opens, and its ad's reward pays the popup's target with the modifier. What the popup does once
// paid (close itself, give the HUD back) the scene binds to `_onPaid`: the ad's reward comes only
// after the ad, so the button's own click cannot close the popup without withdrawing the offer.
class ButtonMoneyBonus : public BaseBonusWithButtonActivator {
  public:
    float Modifier() const { return _modifier; }

    void OnEnable() override { Prepare(); }
    void Activate() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseBonusWithButtonActivator>();
        t.Field("_modifier", &ButtonMoneyBonus::_modifier).Field("_onPaid", &ButtonMoneyBonus::_onPaid);
    }

  protected:
    ButtonMoneyBonus() = default;

    virtual void Pay() = 0;

    float _modifier = 2;
    engine::SceneEvent _onPaid;
};

// The delivery car's reward panel.
class DeliveryMoneyBonus final : public ButtonMoneyBonus {
  public:
    static void Describe(engine::TypeBuilder<DeliveryMoneyBonus>& t) {
        t.Base<ButtonMoneyBonus>();
        t.Field("_car", &DeliveryMoneyBonus::_car);
    }

  private:
    void Pay() override;

    CarConsumer* _car = nullptr;
};

// The opening reward of a newly reached level.
class LevelMoneyBonus final : public ButtonMoneyBonus {
  public:
    static void Describe(engine::TypeBuilder<LevelMoneyBonus>& t) {
        t.Base<ButtonMoneyBonus>();
        t.Field("_level", &LevelMoneyBonus::_level);
    }

  private:
    void Pay() override;

    Level* _level = nullptr;
};

// The quest reward window.
class QuestMoneyBonus final : public ButtonMoneyBonus {
  public:
    static void Describe(engine::TypeBuilder<QuestMoneyBonus>& t) {
        t.Base<ButtonMoneyBonus>();
        t.Field("_quest", &QuestMoneyBonus::_quest);
    }

  private:
    void Pay() override;

    Quest* _quest = nullptr;
};

// Multiplies the next reward the spawner pays.
class RewardSpawnerMoneyBonus final : public ButtonMoneyBonus {
  public:
    static void Describe(engine::TypeBuilder<RewardSpawnerMoneyBonus>& t) {
        t.Base<ButtonMoneyBonus>();
        t.Field("_spawner", &RewardSpawnerMoneyBonus::_spawner);
    }

  private:
    void Pay() override;

    RewardSpawner* _spawner = nullptr;
};

namespace Tessary::Bonus {

// The level-up window.
class LevelMoneyBonus final : public ButtonMoneyBonus {
  public:
    static void Describe(engine::TypeBuilder<LevelMoneyBonus>& t) {
        t.Base<ButtonMoneyBonus>();
        t.Field("_level", &LevelMoneyBonus::_level);
    }

  private:
    void Pay() override;

    Rewarder::LevelRewarder* _level = nullptr;
};

} // namespace Tessary::Bonus
