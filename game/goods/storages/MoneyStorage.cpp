/*
 * Keeps a pile of coins whose worth in units survives between runs. Awake reads the saved count
 * and Start lays it out again through Restore; from then on a push adds its units to _model and
 * saves. Carriers entering the trigger become targets, and the put loop calls CheckingAvailability
 * and then OnSuccess, which hands coins to one carrier and subtracts their units. The stacks hold
 * coins while _model counts units, and one coin can stand for several units, so the two numbers
 * may differ.
 */
#include "game/goods/storages/MoneyStorage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/GathererMarkers.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/movement/Player.h"

#include <algorithm>
#include <vector>

void MoneyStorage::Awake() {
    _savePath = std::to_string(GetGameObject().InstanceId()) + GetGameObject().GetScene().Name();
    Storage::Awake();
    StorageModel saved;
    // Without a save, _initCount keeps the value set on the component.
    if (SaveSystem::Saver::Load(_savePath, saved)) {
        _initCount = saved._count;
    }
    // The coins laid out at the first frame count again.
    _model._count = 0;
    // Started when the pile is emptied. The base is hidden one jump time later, unless new coins
    // have arrived by then.
    _highlightTimer = std::make_unique<CoroutineWrapper::Timer>(
        this,
        [this] {
            if (IsEmpty()) {
                ShowBase(false);
            }
        },
        JumpTime());
}

void MoneyStorage::Start() {
    Storage::Start();
    if (_initCount <= 0) {
        ShowBase(false);
        return;
    }
    Restore(_initCount);
}

void MoneyStorage::Restore(int units) {
    // At least one coin is laid even at a visual limit of zero, since some coin has to carry the
    // units.
    const int coins = std::min(units, std::max(VisualLimit(), 1));
    std::vector<BaseCarriedObject*> laid;
    for (int i = 0; i < coins && _moneyFactory; ++i) {
        CarriedMoney& coin = _moneyFactory->Create();
        coin.GetTransform().SetPosition(GetTransform().Position());
        if (!PushObjectInTime(coin)) {
            coin.ReturnToPool();
            break;
        }
        coin.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        laid.push_back(&coin);
    }
    if (laid.empty()) {
        ShowBase(false);
        return;
    }
    // The units beyond the coins shown are spread over them, the first ones taking one more.
    const int count = static_cast<int>(laid.size());
    // Ten units over four coins give 3, 3, 2 and 2, so the sum stays exact.
    for (int i = 0; i < count; ++i) {
        laid[static_cast<std::size_t>(i)]->SetCountPerUnit(units / count + (i < units % count ? 1 : 0));
    }
    // The pushes above saw coins not yet given their full units, so both counts are set to the
    // real total before saving.
    SetCount(units);
    _model._count = units;
    ShowBase(true);
    Save();
}

void MoneyStorage::OnDestroy() {
    Save();
    MutableTargets().clear();
}

bool MoneyStorage::PushObject(BaseCarriedObject& coin, float jumpForce, float time) {
    // Read before the push, which may fold the coin into another and send it back to its pool.
    const int units = coin.CountPerUnit();
    if (!Storage::PushObject(coin, jumpForce, time)) {
        return false;
    }
    _model._count += units;
    ShowBase(true);
    Save();
    return true;
}

// The player's gatherer is reached through Player, the thief's sits on the collider's own object.
// Anyone else gives null and is ignored by the trigger.
BaseGatherer* MoneyStorage::CarrierOf(engine::Collider& other) const {
    if (auto* player = other.GetComponent<Player>()) {
        return &player->Gatherer();
    }
    return other.GetComponent<ThiefGatherer>();
}

void MoneyStorage::OnTriggerEnter(engine::Collider& other) {
    if (BaseGatherer* carrier = CarrierOf(other)) {
        AddTarget(*carrier);
        StartPut();
    }
}

void MoneyStorage::OnTriggerExit(engine::Collider& other) {
    if (BaseGatherer* carrier = CarrierOf(other)) {
        RemoveTarget(*carrier);
    }
}

bool MoneyStorage::CheckingAvailability() {
    DropGoneTargets();
    std::vector<BaseGatherer*> targets = Targets();
    if (std::any_of(targets.begin(), targets.end(),
                    [this](BaseGatherer* g) { return g->IsAvailable(*this, false); })) {
        return true;
    }
    // A fabric that is not ready also passes the check, even with nobody to take coins; OnSuccess
    // then finds no taker and returns.
    return Fabric() && !Fabric()->IsReady();
}

BaseGatherer* MoneyStorage::Taker() {
    for (BaseGatherer* carrier : Targets()) {
        if (dynamic_cast<IMoneyGatherer*>(carrier) && carrier->IsAvailable(*this, false)) {
            return carrier;
        }
    }
    return nullptr;
}

// Coins go one by one while the carrier takes them; a refused coin (a full thief, a coin worth less
// than the wallet counts) stays on the pile.
void MoneyStorage::OnSuccess() {
    DropGoneTargets();
    BaseGatherer* carrier = Taker();
    if (!carrier || IsEmpty()) {
        return;
    }
    // Refused coins wait here until the loop ends. Put back at once, the same coin could be drawn
    // again and again.
    std::vector<BaseCarriedObject*> refused;
    int sum = 0;
    int handed = 0;
    while (carrier->IsAvailable(*this, false)) {
        BaseCarriedObject* coin = GetObject();
        if (!coin) {
            break;
        }
        // Units and cost are read while the coin is still the pile's, before Gather hands it over.
        const int units = coin->CountPerUnit();
        const int cost = coin->Cost();
        if (!carrier->Gather(*coin)) {
            refused.push_back(coin);
            continue;
        }
        sum += cost;
        handed += units;
    }
    for (BaseCarriedObject* coin : refused) {
        // Uses the base push on purpose: these units never left _model, and this class's own
        // PushObject would count them twice.
        Storage::PushObject(*coin, JumpPower(), JumpTime());
    }
    if (handed == 0) {
        return;
    }
    _model._count = std::max(_model._count - handed, 0);
    Save();
    _saveCoroutine.Start();
    // The player is told the summed cost, not the number of units; a thief gets no notice.
    if (auto* player = dynamic_cast<PlayerGatherer*>(carrier); player && sum > 0) {
        player->SetGatheredMoneyCount(sum);
        player->PushMoneyNotification();
    }
    if (IsEmpty()) {
        _highlightTimer->Start();
        SetCurrentStackIndex(0);
    }
}

void MoneyStorage::ShowBase(bool visible) {
    if (_storageRenderer) {
        _storageRenderer->SetEnabled(visible);
    }
}

void MoneyStorage::Save() {
    SaveSystem::Saver::SaveAsync(_model, _savePath);
}

engine::Routine MoneyStorage::DelayedSave() {
    co_await engine::WaitSeconds{_timeBeforeSaveMoney};
    // Writes the count as it stands after the wait, including changes made meanwhile.
    Save();
}
