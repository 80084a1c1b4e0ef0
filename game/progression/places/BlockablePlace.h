#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/foundation/SaveSystem/Saver.h"

// A buy place that may stand blocked: its trigger off and its blocked plane shown, until it is
// unlocked for good (the unlock is saved). Bought, it raises `CompleteHiringEvent`, then and at
// every later load, so what the purchase brought comes back each run.
template <class Place> class BlockablePlace : public Place {
  public:
    engine::Event<> CompleteHiringEvent;

    bool Blocked() const { return _blocked; }
    // Absent planes are skipped.
    void SetBlocked(bool value) {
        _blocked = value;
        if (_blockedPlane) {
            _blockedPlane->SetActive(value);
        }
        if (_collider) {
            _collider->SetEnabled(!value);
        }
        if (_unblockedPlane) {
            _unblockedPlane->SetActive(!value);
        }
    }
    void Unlock() {
        SetBlocked(false);
        this->MarkUnlocked();
    }

    template <class B> static void Describe(B& t) {
        t.template Base<Place>();
        t.Field("_collider", &BlockablePlace::_collider)
            .Field("_blocked", &BlockablePlace::_blocked)
            .Field("_unblockedPlane", &BlockablePlace::_unblockedPlane)
            .Field("_blockedPlane", &BlockablePlace::_blockedPlane);
    }

  protected:
    // The saved model, loaded once more after the kind's own set-up: a place bought before hires
    // again; a saved unlock holds.
    void LoadPurchase() {
        BuyPlaceModel saved;
        if (SaveSystem::Saver::Load(this->SavePath(), saved)) {
            this->UseLoadedModel(saved);
            if (static_cast<int>(this->Cost()) <= 0) {
                CloseBought();
                this->FinishBuild();
            }
            if (this->Model()._isUnlocked) {
                _blocked = false;
            }
        }
        this->SetCost(this->Cost());
        SetBlocked(_blocked);
    }
    // The purchase is over: nothing more to pay here.
    void CloseBought() {
        if (_collider) {
            _collider->SetEnabled(false);
        }
        CompleteHiringEvent.Raise();
        this->CompleteExit();
    }
    void CompletePurchase() {
        CloseBought();
        this->SaveModel();
        this->SetEnabled(false);
    }

  private:
    engine::Collider* _collider = nullptr;
    bool _blocked = false;
    engine::GameObject* _unblockedPlane = nullptr;
    engine::GameObject* _blockedPlane = nullptr;
};
