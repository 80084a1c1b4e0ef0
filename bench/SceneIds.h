#pragma once

#include <nlohmann/json.hpp>

#include <set>

// A bench's level grows by copies of its own objects: each copy's ids, and the references to them
// inside it, move by an offset so that the copy stands beside its original.

// Every id of the objects and components under `j`.
void CollectIds(const nlohmann::json& j, std::set<long long>& ids);
// Moves each id of `ids` under `j`, and every reference to one, by `by`.
void Shift(nlohmann::json& j, const std::set<long long>& ids, long long by);
