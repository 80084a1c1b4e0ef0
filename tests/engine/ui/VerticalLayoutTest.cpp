/*
 * Checks that a vertical layout places its active children one below the other, starting at a top
 * height and going down by a fixed spacing. Each case builds its own engine and list, arranges the
 * children, adds the layout and steps one frame before reading the heights.
 */
#include "engine/ui/VerticalLayout.h"
#include "engine/core/Transform.h"
#include "support/AddWithFields.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LayoutCase {
    const char* name;
    // Child i is hidden when hidden[i] is 'x'.
    std::string hidden;
    // Child moved to the front before the layout runs, or -1.
    int toFront;
    // Indexed by the order of creation, not by sibling order, so moving "c" to the front makes the
    // third entry the highest.
    std::vector<float> heights;
};

// Three children "a", "b", "c" at x = 0.3 under a layout starting at 0.9, 0.25 apart.
TEST(VerticalLayoutTest, StacksTheShownChildrenInSiblingOrderFromTheTop) {
    // Hidden children take no slot and keep their height of 0: without "b", "c" moves up to 0.9 -
    // 0.25 = 0.65. With "c" in front, "a" and "b" follow at 0.65 and 0.4.
    const LayoutCase cases[] = {{"all shown", "...", -1, {0.9f, 0.65f, 0.4f}},
                                {"the middle hidden", ".x.", -1, {0.9f, 0, 0.65f}},
                                {"the last moved up", "...", 2, {0.65f, 0.4f, 0.9f}}};
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine engine;
        engine::GameObject& list = engine->CreateObject("list");
        std::vector<engine::Transform*> children;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& child =
                engine->CreateObject(std::string(1, 'a' + i), nullptr, &list.GetTransform());
            child.GetTransform().SetLocalPosition({0.3f, 0, 0});
            child.SetActive(c.hidden[i] != 'x');
            children.push_back(&child.GetTransform());
        }
        if (c.toFront >= 0) {
            children[c.toFront]->SetAsFirstSibling();
        }
        AddWithFields<engine::VerticalLayout>(list, "VerticalLayout", {{"_top", 0.9}, {"_spacing", 0.25}});
        // The heights are read only after this frame.
        engine.Step();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(children[i]->LocalPosition().y, c.heights[i], 1e-6f) << i;
            // Compared exactly, since the layout must not write x at all.
            EXPECT_EQ(children[i]->LocalPosition().x, 0.3f);
        }
    }
}

} // namespace
