/*
 * Checks how pointer and key input is shared between screen buttons and an on-screen stick. The
 * fixture writes a scene of three canvases to a temporary folder, loads it, and hands the scene
 * and a 1000 x 500 screen to the router. Tests then feed the router presses, moves, lifts and key
 * tilts, and read the outcome from the stick's state and from the click list that the button
 * listeners fill. A press belongs either to a button or to the stick until it is lifted, and the
 * stick has one holder at a time.
 */
#include "engine/ui/PointerRouter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenJoystick.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vector2;

// Centre and size are fractions of the screen, not pixels: centre 0.9 with size 0.2 spans 0.8 to
// 1.0, which on this screen is x 800 to 1000 and y 400 to 500.
nlohmann::json ButtonObject(const std::string& name, int id, Vector2 center, Vector2 size,
                            bool active = true) {
    return {{"name", name},
            {"id", id},
            {"position", {center.x, center.y, 0}},
            {"scale", {size.x, size.y, 1}},
            {"active", active},
            {"components", {{{"type", "Button"}}}}};
}

// A 1000 x 500 screen with a stick of 100 px half size; "Pause" covers the top right corner, a
// world-space "Sign" and an inactive "Hidden" the screen's middle, where "Back" lies under "Front"
// on a canvas of a higher sorting order.
class PointerRouterTest : public ::testing::Test {
  protected:
    PointerRouterTest() {
        nlohmann::json screen = {
            {"name", "Screen"},
            {"id", 1},
            {"components", {{{"type", "Canvas"}}}},
            {"children",
             {{{"name", "Joystick"},
               {"id", 2},
               {"components",
                {{{"type", "ScreenJoystick"}, {"fields", {{"_backgroundHalfSize", {100, 100}}}}}}}},
              ButtonObject("Pause", 10, {0.9f, 0.9f}, {0.2f, 0.2f}),
              ButtonObject("Back", 11, {0.5f, 0.1f}, {0.2f, 0.2f}),
              ButtonObject("Hidden", 12, {0.5f, 0.5f}, {0.2f, 0.2f}, false)}}};
        // The popup stands first in the file's object list, before the canvas it covers, so
        // "Front" can win only through its sorting order of 5 and not by being loaded last.
        nlohmann::json popup = {{"name", "Popup"},
                                {"id", 3},
                                {"components", {{{"type", "Canvas"}, {"fields", {{"_sortingOrder", 5}}}}}},
                                {"children", {ButtonObject("Front", 20, {0.5f, 0.1f}, {0.1f, 0.1f})}}};
        // With size 1 around the middle, "Sign" would span the whole screen if its canvas were
        // taken for a screen canvas, and would then show up in the hit cases that expect no
        // button.
        nlohmann::json world = {{"name", "World"},
                                {"id", 4},
                                {"components", {{{"type", "Canvas"}, {"fields", {{"_renderMode", 1}}}}}},
                                {"children", {ButtonObject("Sign", 30, {0.5f, 0.5f}, {1, 1})}}};
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before the next statement loads it.
        std::ofstream(_assets.Path() / "Ui.json")
            << nlohmann::json{{"name", "Ui"}, {"objects", {popup, screen, world}}}.dump();
        _scene = _engine->Scenes().LoadSceneFile("Ui.json");
        _stick = _scene->FindByName("Joystick")->GetComponent<engine::ScreenJoystick>();
        // The names are string literals, so the pointer that each listener copies stays valid
        // after the loop ends.
        for (const char* name : {"Pause", "Back", "Front", "Hidden", "Sign"}) {
            _scene->FindByName(name)->GetComponent<engine::Button>()->ClickedEvent.Subscribe(
                [this, name] { _clicks.push_back(name); });
        }
        _router.SetScreenSize(SCREEN);
        _router.SetScene(_scene);
    }
    // Asks the static lookup directly, without a press, so no router state is involved. An empty
    // string stands for no button.
    std::string Hit(Vector2 at) {
        engine::Button* button = engine::PointerRouter::ButtonAt(*_scene, SCREEN, at);
        return button ? button->GetGameObject().Name() : "";
    }

    static constexpr Vector2 SCREEN{1000, 500};
    // The two ids only have to differ: the router tells pointers apart by them, and the tests use
    // that to let a mouse and a finger be down together.
    static constexpr std::int64_t MOUSE = -1;
    static constexpr std::int64_t FINGER = 7;
    TempFolder _assets;
    // Must stay below the folder, because members are built in declaration order and this
    // initializer reads the folder's path.
    TestEngine _engine{{{}, 1, _assets.Path()}};
    engine::Scene* _scene = nullptr;
    engine::ScreenJoystick* _stick = nullptr;
    engine::PointerRouter _router;
    std::vector<std::string> _clicks;
};

struct HitCase {
    const char* name;
    Vector2 at;
    const char* button;
};

// In pixels, "Pause" covers x 800 to 1000 and y 400 to 500, edges included. "Back" covers x 400 to
// 600 and y 0 to 100, and "Front" x 450 to 550 and y 25 to 75. So (500, 50) lies in both of the
// latter, while (420, 50) lies in "Back" alone.
const HitCase HIT_CASES[] = {
    {"inside", {900, 450}, "Pause"},
    {"on the edge", {800, 400}, "Pause"},
    {"just outside", {799, 450}, ""},
    {"y counts from the bottom", {900, 50}, ""},
    {"the higher sorting order is on top", {500, 50}, "Front"},
    {"the lower one shows around it", {420, 50}, "Back"},
    {"neither inactive buttons nor world canvases take touches", {500, 250}, ""},
};

TEST_F(PointerRouterTest, AClickFallsOnTheTopmostButtonOfAScreenCanvas) {
    for (const HitCase& c : HIT_CASES) {
        EXPECT_EQ(Hit(c.at), c.button) << c.name;
    }
}

TEST_F(PointerRouterTest, AButtonClicksWhenReleasedOverItAndTheStickStaysDown) {
    _router.OnClick([this](const engine::Button& button) {
        _clicks.push_back("heard " + button.GetGameObject().Name());
    });
    // The press lands on "Pause", so the button takes this pointer and the stick is left alone
    // until the lift, wherever the pointer wanders.
    _router.PointerDown(MOUSE, {900, 450});
    EXPECT_FALSE(_stick->IsPressed());
    _router.PointerMove(MOUSE, {100, 100});
    EXPECT_FALSE(_stick->IsPressed()) << "a press that began on a button never drives the stick";
    // Still within "Pause", though not at the point of the press: the click depends on the button
    // under the lift, and the detour to (100, 100) in between does not cancel it.
    _router.PointerUp(MOUSE, {880, 440});
    _router.PointerDown(MOUSE, {900, 450});
    _router.PointerUp(MOUSE, {100, 100});
    EXPECT_EQ(_clicks, (std::vector<std::string>{"heard Pause", "Pause"}))
        << "heard before the button's listeners; released away from the button: no click";
}

TEST_F(PointerRouterTest, ADragDrivesTheStickFromWhereThePressBegan) {
    _router.PointerDown(MOUSE, {300, 200});
    EXPECT_TRUE(_stick->IsPressed());
    EXPECT_EQ(_stick->BackgroundPosition(), (Vector2{300, 200}));
    // 50 px to the right over a half size of 100 px gives 0.5.
    _router.PointerMove(MOUSE, {350, 200});
    EXPECT_EQ(_stick->Direction(), (Vector2{0.5f, 0}));
    // No active screen button lies here, so this press would go to the stick if the mouse did not
    // hold it. The move that follows is 100 px up, which would turn the stick to (0, 1).
    _router.PointerDown(FINGER, {600, 200});
    _router.PointerMove(FINGER, {600, 300});
    EXPECT_EQ(_stick->Direction(), (Vector2{0.5f, 0})) << "a second finger does not take the stick";
    _router.PointerDown(FINGER, {900, 450});
    _router.PointerUp(FINGER, {900, 450});
    EXPECT_EQ(_clicks, std::vector<std::string>{"Pause"}) << "but it can press a button meanwhile";
    EXPECT_TRUE(_stick->IsPressed());
    _router.PointerUp(MOUSE, {350, 200});
    EXPECT_FALSE(_stick->IsPressed());
    EXPECT_EQ(_stick->Direction(), (Vector2{}));
}

TEST_F(PointerRouterTest, KeysPressAtTheCentreAndGiveWayToARealPress) {
    // There is no pointer position for keys, so the stick is pressed at the middle of the screen:
    // half of 1000 x 500 is (500, 250).
    _router.SetVirtualTilt({0, 1});
    EXPECT_EQ(_stick->BackgroundPosition(), (Vector2{500, 250}));
    EXPECT_EQ(_stick->Direction(), (Vector2{0, 1}));
    _router.SetVirtualTilt({-1, 0});
    EXPECT_EQ(_stick->Direction(), (Vector2{-1, 0})) << "a new key turns the held stick";

    _router.PointerDown(MOUSE, {200, 100});
    EXPECT_EQ(_stick->BackgroundPosition(), (Vector2{200, 100})) << "the mouse takes the stick";
    // This tilt would give (1, 0). The mouse move after it is 50 px up from the press, so (0, 0.5)
    // shows that the mouse alone steers.
    _router.SetVirtualTilt({1, 0});
    _router.PointerMove(MOUSE, {200, 150});
    EXPECT_EQ(_stick->Direction(), (Vector2{0, 0.5f})) << "keys wait while the mouse holds it";
    _router.PointerUp(MOUSE, {200, 150});
    // The same tilt as the one passed over a moment ago. It has to take effect now, so a tilt must
    // not be dropped merely because it equals the last one given.
    _router.SetVirtualTilt({1, 0});
    EXPECT_EQ(_stick->Direction(), (Vector2{1, 0})) << "and come back after";
    _router.SetVirtualTilt({});
    EXPECT_FALSE(_stick->IsPressed()) << "no key held lets go";
}

TEST_F(PointerRouterTest, AStickSwitchedOffKeepsHearingTheInputThatHoldsIt) {
    // The same steps run for a pointer and for the keys, since both can hold the stick and both
    // have to reach it while it is disabled.
    struct Case {
        const char* name;
        std::function<void(engine::PointerRouter&)> press, move, lift;
        float tilt; // the x direction the move gives
    };
    const Case cases[] = {
        {"a finger",
         [](engine::PointerRouter& r) {
             r.PointerDown(FINGER, {300, 200});
         },
         [](engine::PointerRouter& r) {
             r.PointerMove(FINGER, {360, 200});
         },
         [](engine::PointerRouter& r) {
             r.PointerUp(FINGER, {360, 200});
         },
         0.6f},
        {"the keys",
         [](engine::PointerRouter& r) {
             r.SetVirtualTilt({0, 1});
         },
         [](engine::PointerRouter& r) {
             r.SetVirtualTilt({0.5f, 0});
         },
         [](engine::PointerRouter& r) { r.SetVirtualTilt({}); }, 0.5f},
    };
    for (const Case& c : cases) {
        c.press(_router);
        // Only the component is disabled here. The object stays active, which is what lets the
        // holder keep the stick; hiding the object drops it.
        _stick->SetEnabled(false);
        c.move(_router);
        _stick->SetEnabled(true);
        EXPECT_TRUE(_stick->IsPressed()) << c.name;
        EXPECT_NEAR(_stick->Direction().x, c.tilt, 1e-5f) << c.name << ": the move made while off counts";
        _stick->SetEnabled(false);
        c.lift(_router);
        EXPECT_FALSE(_stick->IsPressed()) << c.name << ": the lift reaches the stick that is off";
        // The stick has to be on again before the next press, because a disabled stick accepts no
        // new one.
        _stick->SetEnabled(true);
        _router.PointerDown(MOUSE, {300, 200});
        EXPECT_TRUE(_stick->IsPressed()) << c.name << ": nothing is left holding the stick";
        // Frees the mouse press just made, as the next case uses the same router and stick and
        // needs it unheld.
        _router.ReleaseAll();
    }
}

TEST_F(PointerRouterTest, ANewSceneOrAHiddenStickLeavesNothingHeld) {
    // While the object is inactive, neither the press nor the tilt may be recorded as a holder;
    // otherwise the press after it is shown again would be refused.
    _stick->GetGameObject().SetActive(false);
    _router.PointerDown(MOUSE, {300, 200});
    _router.SetVirtualTilt({0, 1});
    EXPECT_FALSE(_stick->IsPressed());
    _stick->GetGameObject().SetActive(true);
    _router.PointerDown(MOUSE, {300, 200});
    EXPECT_TRUE(_stick->IsPressed()) << "a press on the hidden stick left no holder behind";
    _router.ReleaseAll();
    EXPECT_FALSE(_stick->IsPressed());
    // The router loses its scene, but the engine still has it loaded, so the stick can be read
    // afterwards to see that the full press, tilt and lift changed nothing.
    _router.SetScene(nullptr);
    _router.PointerDown(MOUSE, {300, 200});
    _router.SetVirtualTilt({0, 1});
    _router.PointerUp(MOUSE, {300, 200});
    EXPECT_FALSE(_stick->IsPressed()) << "without a scene nothing is driven";
}

} // namespace
