/*
 * Turns the goods on offer into random order lines. AddConsumable puts a good on offer if Awake
 * gave it a weight, and Generate draws goods by weight, each through CalculateConsumable, and
 * builds their lines with CreateOrder and SetUpOrder. `_ordersInScene` holds the created lines
 * until they go back to their pool, and its open ones limit how often a good is drawn. The two
 * derived generators change single steps: one the count and position of lines, the other the
 * choice of the good.
 */
#include "game/customers/OrderGenerator.h"

#include "engine/core/Engine.h"

#include <algorithm>

void OrderGenerator::Constructor(engine::PooledFactory<Order>& factory,
                                 ::AvailableConsumables& availableConsumables) {
    _factory = &factory;
    _allAvailableConsumables = &availableConsumables;
}

void OrderGenerator::Awake() {
    _ownDraws = std::make_unique<OrderDraws>(GetEngine().GetRandom());
    // Draws set beforehand are kept, so a fixed sequence is not replaced by the random one.
    if (!_draws) {
        _draws = _ownDraws.get();
    }
    if (_allAvailableConsumables) {
        _allAvailableConsumables->SuccessAddConsumableEvent.Subscribe(this, &OrderGenerator::AddConsumable);
    }
    // The weights must be in place before Start, because AddConsumable skips goods without an
    // entry. For a good listed twice, the later entry wins.
    for (const ResourceProbability& entry : _resourceProbabilities) {
        _allConsumables[entry.GetConsumableType()] = entry.OrderPartProbability();
        _allConsumablesSprites[entry.GetConsumableType()] = entry.Sprite();
    }
}

void OrderGenerator::Start() {
    // A generator switched on late still hears of the goods announced before it existed.
    if (_allAvailableConsumables) {
        for (ConsumableType good : _allAvailableConsumables->Available()) {
            // For a good already on offer AddConsumable would still set `_nextConsumable` and
            // raise the event again.
            if (!Offers(good)) {
                AddConsumable(good);
            }
        }
    }
    for (ConsumableType good : _startConsumables) {
        AddConsumable(good);
    }
}

bool OrderGenerator::Offers(ConsumableType good) const {
    return std::find(_availableConsumables.begin(), _availableConsumables.end(), good) !=
           _availableConsumables.end();
}

void OrderGenerator::AddConsumable(ConsumableType good) {
    if (!_allConsumables.contains(good)) {
        return;
    }
    if (!Offers(good)) {
        _availableConsumables.push_back(good);
        // Summed afresh in list order, the same order in which Reach adds the weights up, so a
        // first draw equal to the total still lands on the last good.
        _partsProbsSum = 0;
        for (ConsumableType available : _availableConsumables) {
            _partsProbsSum += WeightOf(available);
        }
    }
    _nextConsumable = good;
    FinishAddConsumableEvent.Raise();
}

OrderGenerator::Lines OrderGenerator::Generate() {
    Lines result;
    int available = static_cast<int>(_availableConsumables.size());
    // The upper bound is exclusive, so an order has no more lines than there are goods. With 2
    // goods and a maximum of 5 the bound is 3, giving 1 or 2 lines; with 3 goods and a maximum of
    // 3 it is also 3.
    int lines = _draws->LineCount(std::min(available + 1, _maxVarientCount));
    std::vector<ConsumableType> candidates = _availableConsumables;
    float total = _partsProbsSum;
    for (int i = 0; i < lines; ++i) {
        ConsumableType good = CalculateConsumable(candidates, total, _draws->Weight(total), 0);
        // CalculateConsumable removes its pick from `candidates` and the weight leaves `total`
        // below, so a good appears at most once per order. Null ends the order early, possibly
        // with no line at all.
        if (good == ConsumableType::Null) {
            break;
        }
        SetUpOrder(1, result, good, CreateOrder(good));
        total -= WeightOf(good);
    }
    return result;
}

// Builds one line for the given good without checking the offer, the limit of open lines or
// `_nextConsumable`.
OrderGenerator::Lines OrderGenerator::Generate(ConsumableType good, int modifier) {
    Lines result;
    SetUpOrder(modifier, result, good, CreateOrder(good));
    return result;
}

std::size_t OrderGenerator::Reach(const std::vector<ConsumableType>& candidates, std::size_t from, float r,
                                  float& sum) const {
    // `sum` belongs to the caller, so a search can go on from the next index with the weights
    // added so far. For weights 2, 3, 5 and `r` = 4 the sum runs 2, 5 and index 1 is returned.
    for (std::size_t i = from; i < candidates.size(); ++i) {
        sum += WeightOf(candidates[i]);
        if (r <= sum) {
            return i;
        }
    }
    return candidates.size();
}

ConsumableType OrderGenerator::CalculateConsumable(std::vector<ConsumableType>& candidates, float, float r,
                                                   float sum) {
    for (std::size_t i = Reach(candidates, 0, r, sum); i < candidates.size();
         i = Reach(candidates, i + 1, r, sum)) {
        // A good at its limit passes the draw on to the candidates after it, not to those before
        // it, so the result can be Null although an earlier good is still free.
        if (OpenLinesOf(candidates[i]) >= _maxResourceCountOnLevel) {
            continue;
        }
        // A newly added good replaces the drawn one once. Its own limit is not checked, but some
        // candidate below the limit must have been found first.
        ConsumableType pick = _nextConsumable != ConsumableType::Null ? _nextConsumable : candidates[i];
        _nextConsumable = ConsumableType::Null;
        std::erase(candidates, pick);
        return pick;
    }
    return ConsumableType::Null;
}

bool OrderGenerator::AddOrderToResult(Lines& result, Order& line) {
    result.push_back(&line);
    return true;
}

void OrderGenerator::SetUpOrder(int modifier, Lines& result, ConsumableType good, Order& line) {
    line.SetCount(DrawCount(modifier));
    SetPicture(good, line);
    AddOrderToResult(result, line);
}

float OrderGenerator::WeightOf(ConsumableType good) const {
    auto found = _allConsumables.find(good);
    return found == _allConsumables.end() ? 0 : found->second;
}

int OrderGenerator::DrawCount(int modifier) {
    return modifier * _draws->ItemCount(_minResourceCount, _maxRecourceCount);
}

void OrderGenerator::SetPicture(ConsumableType good, Order& line) const {
    auto found = _allConsumablesSprites.find(good);
    // A pooled line keeps its last picture, since going back resets only the counts, so a good
    // without a picture has to overwrite it with an empty one.
    line.SetSprite(found == _allConsumablesSprites.end() ? std::string() : found->second);
}

Order& OrderGenerator::CreateOrder(ConsumableType good) {
    Order& line = _factory->Create();
    line.SetConsumableType(good);
    line.SetCurrentCount(0);
    _ordersInScene.push_back(&line);
    // One-shot: a pooled line comes back many times and must not run past generators' handlers.
    // A line outliving its generator only unhooks itself.
    auto token = std::make_shared<std::uint64_t>(0);
    *token = line.CompletedEvent.Subscribe([this, alive = Lifetime(), &line, token] {
        // The id is known only after Subscribe returns, when the handler already exists, so it
        // arrives through the shared token.
        line.CompletedEvent.Unsubscribe(*token);
        // `alive` has to be tested first, because HasEnded is called on the generator itself,
        // which may be gone.
        if (!alive.expired() && !HasEnded()) {
            Forget(line);
        }
    });
    return line;
}

void OrderGenerator::Forget(Order& line) {
    auto found = std::find(_ordersInScene.begin(), _ordersInScene.end(), &line);
    if (found == _ordersInScene.end()) {
        return;
    }
    _ordersInScene.erase(found);
}

// Fully delivered lines stay listed until they return to the pool, so they are filtered out here.
// A line whose current count a checkout sets back to 0 counts as open again.
int OrderGenerator::OpenLinesOf(ConsumableType good) const {
    return static_cast<int>(
        std::count_if(_ordersInScene.begin(), _ordersInScene.end(), [good](const Order* line) {
            return line->GetConsumableType() == good && !line->IsComplete();
        }));
}

bool OrderGenBigConsumablesOrderGenerator::AddOrderToResult(Lines& result, Order& line) {
    if (std::find(_bigConsumables.begin(), _bigConsumables.end(), line.GetConsumableType()) ==
        _bigConsumables.end()) {
        result.push_back(&line);
        return false;
    }
    // Each big good goes to the very front, so several end up in reverse order: small A, then big
    // B, then big C gives C, B, A.
    result.insert(result.begin(), &line);
    return true;
}

void OrderGenBigConsumablesOrderGenerator::SetUpOrder(int modifier, Lines& result, ConsumableType good,
                                                      Order& line) {
    bool shelfStepDone = GetEngine().Prefs().GetInt(SHELF_STEP_DONE, 0) != 0;
    // Until the stored flag is set, the count is 2 whatever the modifier, and no item draw is used
    // up.
    line.SetCount(shelfStepDone ? DrawCount(modifier) : 2);
    SetPicture(good, line);
    AddOrderToResult(result, line);
}

// Takes the good the draw lands on, with no limit on open lines, and neither uses nor clears
// `_nextConsumable`.
ConsumableType UnlimitedOrderGenerator::CalculateConsumable(std::vector<ConsumableType>& candidates, float,
                                                            float r, float sum) {
    std::size_t i = Reach(candidates, 0, r, sum);
    if (i == candidates.size()) {
        return ConsumableType::Null;
    }
    ConsumableType pick = candidates[i];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    return pick;
}
