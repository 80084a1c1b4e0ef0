/*
 * Turns a good into its name by using the enum's numeric value as an index into a fixed table, so
 * the order of the table must follow the enum's values.
 */
#include "game/goods/objects/ConsumableType.h"

#include <array>
#include <cstddef>

namespace {
constexpr std::array<const char*, 38> NAMES = {
    "Null",        "Money",       "Wheat",   "Corn",     "Egg",         "Milk",        "Flour",
    "Bread",       "Strawberry",  "Jam",     "Yougurt",  "Tomato",      "Coffee",      "Pizza",
    "CoffeeBeans", "Cheese",      "Ketchup", "IceCream", "MilkShake",   "Muffin",      "CakePiece",
    "Honeycomb",   "Flower",      "TeaCup",  "Mushroom", "TomatoPizza", "CheesePizza", "MushroomPizza",
    "Potato",      "Beef",        "Burger",  "Fries",    "Chips",       "Cola",        "Paper",
    "EmptyPaper",  "ToiletPaper", "All",
};
} // namespace

const char* ConsumableTypeName(ConsumableType type) {
    // The unsigned cast makes a negative value a huge index, so one bounds check covers both ends.
    const auto index = static_cast<std::size_t>(type);
    return index < NAMES.size() ? NAMES[index] : "Unknown";
}
