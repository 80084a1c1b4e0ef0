#pragma once

#include "engine/ui/Button.h"
#include "game/foundation/Animations/DissapearAnimation.h"
#include "game/progression/places/BaseBuyPlace.h"
#include "game/progression/quests/Quest.h"

// The way out to another level. Bought, it hides its price panel, shows the vehicle arriving and
// switches the level-transition zone and its button on; a place loaded as bought shows all of that
// at once. The quest panel goes once nothing is left to collect there.
class BuyFarmPlace : public BaseBuyPlace {
  public:
    void Constructor(Quest& quest) { _quest = &quest; }

    void SetCost(const BigIdleInt& value) override;
    void Awake() override;
    void Buy() override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseBuyPlace>();
        t.Field("_transitionButon", &BuyFarmPlace::_transitionButon)
            .Field("_transitionArea", &BuyFarmPlace::_transitionArea)
            .Field("_car", &BuyFarmPlace::_car)
            .Field("_level", &BuyFarmPlace::_level)
            .Field("_carAnimation", &BuyFarmPlace::_carAnimation)
            .Field("_dissapearAnimation", &BuyFarmPlace::_dissapearAnimation)
            .Field("_panel", &BuyFarmPlace::_panel)
            .Inject(&BuyFarmPlace::Constructor);
    }

  private:
    void CloseArea();
    void CheckRewards();
    void HideQuestPanel();
    void ShowTransition();
    void PlayCar();
    void SetPanelActive(bool active);

    engine::Button* _transitionButon = nullptr;
    engine::GameObject* _transitionArea = nullptr;
    engine::GameObject* _car = nullptr;
    // The level list's object, switched on with the way out.
    engine::GameObject* _level = nullptr;
    BaseProceduralAnimation* _carAnimation = nullptr;
    DissapearAnimation* _dissapearAnimation = nullptr;
    Quest* _quest = nullptr;
    engine::GameObject* _panel = nullptr;
    bool _invoked = false;
};
