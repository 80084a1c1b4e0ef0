/*
 * Sells the way on to another level: once paid, the price panel gives way to the transition area
 * and its button. A new purchase goes through `Buy`, which `_invoked` limits to one run; a saved
 * one is restored in `Awake` with the same helpers, but without `WatchAnimation` or the purchase
 * event. Scene objects that are not set are skipped.
 */
#include "game/progression/places/BuyFarmPlace.h"

#include "engine/core/GameObject.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/movement/Player.h"
#include "game/progression/quests/Quest.h"
#include "game/progression/quests/QuestPanel.h"

void BuyFarmPlace::Awake() {
    BaseSetUp();
    FullBuyedEvent.Subscribe(this, &BuyFarmPlace::CloseArea);
    BuyPlaceModel saved;
    if (SaveSystem::Saver::Load(SavePath(), saved)) {
        UseLoadedModel(saved);
        if (static_cast<int>(Cost()) <= 0) {
            SetPanelActive(false);
            CloseArea();
            ShowTransition();
            PlayCar();
            if (_level) {
                _level->SetActive(true);
            }
            CompleteExit();
        }
    }
    SetCost(Cost());
}

void BuyFarmPlace::SetCost(const BigIdleInt& value) {
    // The plain number must come after the base call, which writes its own label text.
    BaseBuyPlace::SetCost(value);
    ShowCostNumber();
}

void BuyFarmPlace::OnTriggerExit(engine::Collider& other) {
    // This call may itself run `Buy` for the last unit; it also returns true for a place bought
    // earlier.
    if (!LeaveWithLastUnit(other)) {
        return;
    }
    CheckRewards();
    HideQuestPanel();
    SetPanelActive(false);
    CompleteExit();
}

void BuyFarmPlace::Buy() {
    if (_invoked) {
        return;
    }
    _invoked = true;
    SetPanelActive(false);
    CheckRewards();
    InvokeBuyEvent();
    if (GetPlayer() && _car) {
        GetPlayer()->WatchAnimation(&_car->GetTransform());
    }
    PlayCar();
    // `Buy` is reached with the price at zero or below, so the saved model makes the next `Awake`
    // take its bought branch.
    SaveModel();
    SetEnabled(false);
    FinishBuild();
    ShowTransition();
    CompleteExit();
}

void BuyFarmPlace::CloseArea() {
    if (_dissapearAnimation) {
        _dissapearAnimation->Play();
    }
}

void BuyFarmPlace::CheckRewards() {
    if (_quest && _quest->PartsRewards().empty()) {
        HideQuestPanel();
    }
}

void BuyFarmPlace::HideQuestPanel() {
    if (_quest && _quest->QuestPanel()) {
        _quest->QuestPanel()->GetGameObject().SetActive(false);
    }
}

void BuyFarmPlace::ShowTransition() {
    if (_transitionArea) {
        _transitionArea->SetActive(true);
    }
    if (_transitionButon) {
        _transitionButon->GetGameObject().SetActive(true);
    }
}

void BuyFarmPlace::PlayCar() {
    if (_carAnimation) {
        _carAnimation->Play();
    }
}

void BuyFarmPlace::SetPanelActive(bool active) {
    if (_panel) {
        _panel->SetActive(active);
    }
}
