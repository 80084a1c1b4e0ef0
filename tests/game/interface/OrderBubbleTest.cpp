/*
 * Loads small scenes of order bubbles and checks what customers, cars and tables show for a list
 * of order lines. A test builds its bubbles as JSON, Load adds a camera and the injection context,
 * and the view is then called directly with the pointers that Lines keeps. Customers show one open
 * line, cars show every line and tables show the open ones, each line in its own slot. The last
 * part breaks a bubble's JSON on purpose and expects the load itself to fail.
 */
#include "engine/assets/LoadContext.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "game/GameSceneChecks.h"
#include "game/GameTypes.h"
#include "game/customers/Order.h"
#include "game/interface/ConsumerGathererView.h"
#include "game/interface/LookAtCamera.h"
#include "game/interface/OrderPanel.h"
#include "game/interface/TableOrdersView.h"
#include "support/OrderBubbles.h"
#include "support/SceneObjects.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <deque>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;

// A line of an order: how many are wanted, how many arrived, and the good's picture.
struct LineProgress {
    // The slots print these as received over wanted, so {3, 2, "milk"} reads "2/3".
    int wanted;
    int received;
    const char* sprite;
};

// Order lines outside any pool; a deque keeps them in place.
class Lines {
  public:
    // Growing a deque at its end leaves the earlier elements where they are, so the pointers
    // gathered here stay valid. In a vector they would dangle after a reallocation.
    Lines(std::initializer_list<LineProgress> progress) {
        for (const LineProgress& entry : progress) {
            Order& line = _lines.emplace_back();
            line.SetCount(entry.wanted);
            line.SetCurrentCount(entry.received);
            line.SetSprite(entry.sprite);
            _orders.push_back(&line);
        }
    }
    Order& operator[](std::size_t i) { return _lines[i]; }
    const std::vector<Order*>& Orders() const { return _orders; }

  private:
    std::deque<Order> _lines;
    // Same order as the lines, so an index into one fits the other. The pointers lead into this
    // object's deque, so it has to live as long as a view uses them, and a copy would still point
    // at the original's lines.
    std::vector<Order*> _orders;
};

// A scene with the scene camera (turned, and bound for injection) and the bubbles given; the game's
// scene rules check it at load. Frames last a quarter second, so game time sums exactly.
class OrderBubbleTest : public ::testing::Test {
  protected:
    static constexpr float FRAME = 0.25f;
    // Turned about all three axes, so a billboard that copies only part of the rotation is
    // noticed.
    static inline const engine::Vector3 CAMERA_ANGLES{40, 30, 5};

    // Only prepares the engine. Loading is left to Load because each test has its own objects, and
    // the fault tests must catch what the load throws.
    OrderBubbleTest() {
        RegisterGameTypes(_engine->Types());
        InstallGameSceneCheck(_engine.Get());
        _engine->Module<engine::Composition>();
    }

    // The context and the camera take the ids 1 to 3, so the objects passed in must use others;
    // the tests start at 10.
    void Load(const std::vector<json>& objects) {
        json all = {{{"name", "Context"},
                     {"id", 1},
                     {"components",
                      {{{"type", "SceneContext"}},
                       {{"type", "BindInstaller"}, {"fields", {{"_camera", {{"ref", 3}}}}}}}}},
                    {{"name", "Camera"},
                     {"id", 2},
                     {"rotation", {CAMERA_ANGLES.x, CAMERA_ANGLES.y, CAMERA_ANGLES.z}},
                     {"components", {{{"type", "Camera"}, {"id", 3}}}}}};
        for (const json& object : objects) {
            all.push_back(object);
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the load reads it.
        std::ofstream(_assets.Path() / "Bubbles.json") << json{{"name", "Bubbles"}, {"objects", all}}.dump();
        _engine->Scenes().LoadSceneFile("Bubbles.json");
        Step();
    }
    void Step(int frames = 1) { _engine.Step(frames, FRAME); }

    template <class T> T& Get(const std::string& name) {
        return ComponentNamed<T>(_engine->Scenes().ActiveScene(), name);
    }
    bool Shown(const std::string& name) {
        // Asks for the object's own switch, not its parents', so slots can be checked one by one
        // even while the panel around them is hidden.
        return ObjectNamed(_engine->Scenes().ActiveScene(), name).ActiveSelf();
    }
    const OrderPanel& Slot(const std::string& view, int i) {
        return Get<OrderPanel>(view + " Slot" + std::to_string(i));
    }
    std::string SlotText(const std::string& view, int i) { return Slot(view, i).Text()->GetText(); }
    std::string SlotSprite(const std::string& view, int i) { return Slot(view, i).Image()->Sprite(); }
    // Which slots of the view are shown, as "1" and "0" in slot order.
    std::string ShownSlots(const std::string& view, int slots) {
        std::string shown;
        for (int i = 0; i < slots; ++i) {
            shown += Shown(view + " Slot" + std::to_string(i)) ? '1' : '0';
        }
        return shown;
    }
    TempFolder _assets;
    TestEngine _engine{{{}, 1, _assets.Path()}};
};

TEST_F(OrderBubbleTest, ACustomersBubbleShowsItsFirstOpenLineInSlotZero) {
    Load({OrderBubble("ConsumerGathererView", "Customer", 10, 3)});
    auto& view = Get<ConsumerGathererView>("Customer");
    Lines lines{{3, 3, "corn"}, {2, 0, "bread"}, {3, 2, "milk"}};
    // Puts the cash sign up first, so the checks below see that TurnPanels takes it down.
    view.TurnCash();
    // One slot is switched off by hand and another left on, which shows that TurnPanels touches
    // neither.
    ObjectNamed(_engine->Scenes().ActiveScene(), "Customer Slot2").SetActive(false);

    view.TurnPanels(true, lines.Orders());
    EXPECT_TRUE(Shown("Customer Quests"));
    EXPECT_FALSE(Shown("Customer Cash"));
    EXPECT_FALSE(Shown("Customer Smile"));
    EXPECT_EQ(SlotSprite("Customer", 0), "bread") << "the complete first line is passed over";
    EXPECT_EQ(SlotText("Customer", 0), "0/2");
    EXPECT_EQ(ShownSlots("Customer", 3), "110") << "the other slots stay as they were";

    lines[1].Increment();
    view.UpdatePanels(lines.Orders());
    EXPECT_EQ(SlotText("Customer", 0), "1/2");
    // Bread is now 2/2, so the first open line is milk at 2/3.
    lines[1].Increment();
    view.UpdatePanels(lines.Orders());
    EXPECT_EQ(SlotText("Customer", 0), "2/3") << "the next open line's count";
    EXPECT_EQ(SlotSprite("Customer", 0), "bread") << "a refresh writes the count only";
    lines[2].Increment();
    view.UpdatePanels(lines.Orders());
    EXPECT_EQ(SlotText("Customer", 0), "2/3") << "with every line complete the slot keeps what it showed";

    // Leaves slot zero alone: slot one, on since the load, goes off too.
    view.TurnPanel();
    EXPECT_EQ(ShownSlots("Customer", 3), "100");
    view.TurnPanels(false, lines.Orders());
    EXPECT_FALSE(Shown("Customer Quests"));
    EXPECT_EQ(ShownSlots("Customer", 3), "000");
}

TEST_F(OrderBubbleTest, ACustomersBubbleWithNoOpenLineShowsNothing) {
    Load({OrderBubble("ConsumerGathererView", "Customer", 10, 2)});
    auto& view = Get<ConsumerGathererView>("Customer");
    Lines complete{{1, 1, "corn"}, {2, 2, "bread"}};
    const std::vector<Order*> none;
    for (const std::vector<Order*>* orders : {&complete.Orders(), &none}) {
        // The smile is up before each round, so its disappearance is the work of TurnPanels even
        // when there is nothing to show.
        view.TurnSmile();
        view.TurnPanels(true, *orders);
        EXPECT_FALSE(Shown("Customer Quests")) << orders->size() << " lines";
        EXPECT_FALSE(Shown("Customer Smile"));
        EXPECT_EQ(ShownSlots("Customer", 2), "00");
    }
}

TEST_F(OrderBubbleTest, TheCashSignAndTheSmileEachShowAlone) {
    Load({OrderBubble("ConsumerGathererView", "Customer", 10, 1)});
    auto& view = Get<ConsumerGathererView>("Customer");
    Lines lines{{1, 0, "corn"}};
    view.TurnPanels(true, lines.Orders());
    view.TurnCash();
    // Compared as one list in the order quests, cash, smile, so a failure prints all three at
    // once.
    EXPECT_EQ(std::vector<bool>({Shown("Customer Quests"), Shown("Customer Cash"), Shown("Customer Smile")}),
              std::vector<bool>({false, true, false}));
    view.TurnSmile();
    EXPECT_EQ(std::vector<bool>({Shown("Customer Quests"), Shown("Customer Cash"), Shown("Customer Smile")}),
              std::vector<bool>({false, false, true}));
}

// Frames of a quarter second: 16 of them are 4 s.
TEST_F(OrderBubbleTest, TheSmileHidesFourSecondsAfterTheCallThatShowedIt) {
    Load({OrderBubble("ConsumerGathererView", "Customer", 10, 1)});
    auto& view = Get<ConsumerGathererView>("Customer");
    // The second call comes at 2 s. The smile is still there on frame 15 and gone on frame 16; had
    // the second call restarted the timer, it would last until frame 24.
    view.TurnSmile();
    Step(8);
    view.TurnSmile();
    Step(7);
    EXPECT_TRUE(Shown("Customer Smile"));
    Step(1);
    EXPECT_FALSE(Shown("Customer Smile")) << "4 s after the first call, not the second";

    view.TurnSmile();
    Step(15);
    EXPECT_TRUE(Shown("Customer Smile"));
    Step(1);
    EXPECT_FALSE(Shown("Customer Smile")) << "a later smile counts from its own call";
}

TEST_F(OrderBubbleTest, ASmileCutShortByPoolingCountsAfreshAtTheNextServe) {
    Load({OrderBubble("ConsumerGathererView", "Customer", 10, 1)});
    auto& view = Get<ConsumerGathererView>("Customer");
    engine::GameObject& customer = view.GetGameObject();
    view.TurnSmile();
    Step(4);
    // Inactive for 5 s, longer than the 3 s the smile had left. Deactivating ends the timer
    // without hiding the smile, so it is still up when the customer returns.
    customer.SetActive(false);
    Step(20);
    customer.SetActive(true);
    EXPECT_TRUE(Shown("Customer Smile")) << "the ended timer hid nothing";
    // No timer is running any more, so this call starts a full one: 15 frames shown, gone on the
    // 16th. Unlike in the test above, it is not absorbed by an earlier call.
    view.TurnSmile();
    Step(15);
    EXPECT_TRUE(Shown("Customer Smile"));
    Step(1);
    EXPECT_FALSE(Shown("Customer Smile"));
}

TEST_F(OrderBubbleTest, TheCarShowsEveryLineCompleteOrNot) {
    Load({OrderBubble("CarConsumerGathererView", "Car", 10, 3)});
    // The car's view is reached through the same type as the customer's, but it also shows
    // complete lines.
    auto& view = Get<ConsumerGathererView>("Car");
    Lines lines{{2, 2, "flour"}, {3, 1, "milk"}};
    // Switched off first, so the check below sees that a slot with no line is not turned on.
    ObjectNamed(_engine->Scenes().ActiveScene(), "Car Slot2").SetActive(false);
    view.TurnPanels(true, lines.Orders());
    EXPECT_TRUE(Shown("Car Quests"));
    EXPECT_EQ(ShownSlots("Car", 3), "110");
    EXPECT_EQ(SlotText("Car", 0), "2/2");
    EXPECT_EQ(SlotSprite("Car", 0), "flour");
    EXPECT_EQ(SlotText("Car", 1), "1/3");
    EXPECT_EQ(SlotSprite("Car", 1), "milk");
    view.TurnPanels(false, lines.Orders());
    EXPECT_FALSE(Shown("Car Quests"));
    EXPECT_EQ(ShownSlots("Car", 3), "000");
}

TEST_F(OrderBubbleTest, ATableShowsItsOpenLinesSlotBySlot) {
    Load({OrderBubble("TableOrdersView", "Table", 10, 3)});
    auto& view = Get<TableOrdersView>("Table");
    // A line's index is its slot's index. The complete coffee line leaves slot 0 dark and the
    // others do not move up, hence "011".
    Lines lines{{1, 1, "coffee"}, {2, 0, "muffin"}, {1, 0, "cake"}};
    view.TurnPanels(true, lines.Orders());
    EXPECT_TRUE(Shown("Table Quests"));
    EXPECT_EQ(ShownSlots("Table", 3), "011");
    EXPECT_EQ(SlotText("Table", 1), "0/2");
    EXPECT_EQ(SlotSprite("Table", 2), "cake");

    lines[2].Increment();
    view.UpdatePanels(lines.Orders());
    EXPECT_EQ(ShownSlots("Table", 3), "010");
    EXPECT_TRUE(Shown("Table Quests"));
    // Two arrivals take the muffins from 0/2 to 2/2, which closes the last open line.
    lines[1].Increment();
    lines[1].Increment();
    view.UpdatePanels(lines.Orders());
    EXPECT_FALSE(Shown("Table Quests")) << "every line complete";

    view.TurnPanels(true, lines.Orders());
    EXPECT_FALSE(Shown("Table Quests")) << "hidden at once though just shown";
    view.TurnPanels(true);
    EXPECT_TRUE(Shown("Table Quests"));
    EXPECT_EQ(ShownSlots("Table", 3), "111") << "without lines every slot shows";
    view.TurnPanels(false);
    EXPECT_FALSE(Shown("Table Quests"));
    EXPECT_EQ(ShownSlots("Table", 3), "000");
}

struct OverflowCase {
    const char* type;
    const char* name;
    // Which of the two slots show four open lines.
    const char* shown;
};

// Reuses the bubble fixture's engine and loading, and adds the test parameter.
class TooFewSlotsTest : public OrderBubbleTest, public ::testing::WithParamInterface<OverflowCase> {};

// Lines past the last slot are left out, and the view says so once.
TEST_P(TooFewSlotsTest, LinesPastTheLastSlotAreLeftOutAndReportedOnce) {
    const OverflowCase c = GetParam();
    Load({OrderBubble(c.type, c.name, 10, 2)});
    Lines lines{{1, 0, "corn"}, {2, 0, "bread"}, {3, 0, "milk"}, {4, 0, "egg"}};
    // Called twice with the same overflow, so a report made on every call would give two warnings.
    for (int call = 0; call < 2; ++call) {
        // The table's view is a separate type with its own TurnPanels, so it cannot be fetched as
        // a ConsumerGathererView.
        if (std::string(c.type) == "TableOrdersView") {
            Get<TableOrdersView>(c.name).TurnPanels(true, lines.Orders());
        } else {
            Get<ConsumerGathererView>(c.name).TurnPanels(true, lines.Orders());
        }
    }
    EXPECT_EQ(ShownSlots(c.name, 2), c.shown);
    EXPECT_EQ(SlotText(c.name, 0), "0/1");
    std::vector<engine::LogEntry> warnings = _engine.LogOf(engine::LogKind::Warning);
    if (std::string(c.type) == "ConsumerGathererView") {
        EXPECT_TRUE(warnings.empty()) << "a customer shows one line at a time";
        return;
    }
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0].message, AllOf(HasSubstr(c.type), HasSubstr(c.name), HasSubstr("2 slots for 4")));
}

// All three read "11", but for different reasons: the car and the table fill both slots with
// lines, while the customer fills slot zero and leaves the second as the scene had it.
INSTANTIATE_TEST_SUITE_P(Views, TooFewSlotsTest,
                         ::testing::Values(OverflowCase{"ConsumerGathererView", "Customer", "11"},
                                           OverflowCase{"CarConsumerGathererView", "Car", "11"},
                                           OverflowCase{"TableOrdersView", "Table", "11"}));

// The bubbles turn with the camera under any parent; where they stand and their size stay.
TEST_F(OrderBubbleTest, BillboardsTakeTheCamerasRotationOnly) {
    json lookAt = {{"name", "Sign"}, {"id", 60}, {"components", {{{"type", "LookAtCamera"}}}}};
    json customer = OrderBubble("ConsumerGathererView", "Customer", 70, 1);
    // Pointers, so the loop changes the two JSON values themselves. It has to come before Load,
    // which is given copies of them as children.
    for (json* billboard : {&lookAt, &customer}) {
        (*billboard)["position"] = {1, 2, 3};
        (*billboard)["scale"] = {2, 2, 2};
    }
    // The parent is turned by 90 degrees, so copying the camera's rotation into the local rotation
    // would give the wrong result.
    Load({{{"name", "Turned"}, {"id", 50}, {"rotation", {0, 90, 0}}, {"children", {lookAt, customer}}}});
    engine::Quaternion camera = engine::Quaternion::Euler(CAMERA_ANGLES);
    for (const char* name : {"Sign", "Customer"}) {
        const engine::Transform& pose = ObjectNamed(_engine->Scenes().ActiveScene(), name).GetTransform();
        engine::Quaternion turned = pose.Rotation();
        // The dot product of two unit quaternions is 1 or -1 when they stand for the same
        // rotation, since q and -q turn alike. The absolute value accepts both.
        EXPECT_NEAR(
            std::abs(turned.x * camera.x + turned.y * camera.y + turned.z * camera.z + turned.w * camera.w),
            1, 1e-5)
            << name;
        EXPECT_EQ(pose.LocalPosition(), (engine::Vector3{1, 2, 3})) << name;
        EXPECT_EQ(pose.LocalScale(), (engine::Vector3{2, 2, 2})) << name;
    }
}

struct FaultCase {
    const char* name;
    std::vector<json> objects;
    // The component type and the field that the error message has to name.
    const char* type;
    const char* field;
};

// GoogleTest finds this by the argument's namespace and prints the case's name in place of its raw
// bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

// The view must be the bubble's first component. Erasing a field that is not there changes
// nothing, so a misspelt name would show up as a scene that loads.
json WithoutField(json bubble, const std::string& field) {
    bubble["components"][0]["fields"].erase(field);
    return bubble;
}

json SlotWithoutLabel() {
    json bubble = OrderBubble("TableOrdersView", "Table", 10, 1);
    // These indexes follow the layout OrderBubble builds: the fourth child is the first slot and
    // its third component the OrderPanel. A change to that layout has to be repeated here.
    bubble["children"][3]["components"][2]["fields"].erase("_text");
    return bubble;
}

json EmptySlot() {
    json bubble = OrderBubble("TableOrdersView", "Table", 10, 1);
    // The list keeps its one good slot and gains a null, so this tests a hole in the list and not
    // an empty list.
    bubble["components"][0]["fields"]["_panels"].push_back(nullptr);
    return bubble;
}

class BubbleFaultTest : public OrderBubbleTest, public ::testing::WithParamInterface<FaultCase> {};

// A bubble that could not show what it is asked to fails the load, naming the field.
TEST_P(BubbleFaultTest, ABubbleMissingAPartFailsTheLoad) {
    const FaultCase& c = GetParam();
    try {
        Load(c.objects);
        // Reached only when nothing was thrown. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        // The field is looked for with its quotes, so a longer name that merely contains it does
        // not count.
        EXPECT_THAT(std::string(e.what()),
                    AllOf(HasSubstr(c.type), HasSubstr(std::string("'") + c.field + "'")));
    }
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, BubbleFaultTest,
    ::testing::Values(FaultCase{"NoSmile",
                                {WithoutField(OrderBubble("ConsumerGathererView", "C", 10, 1),
                                              "_smilePanel")},
                                "ConsumerGathererView",
                                "_smilePanel"},
                      FaultCase{"NoSlot",
                                {OrderBubble("CarConsumerGathererView", "C", 10, 0)},
                                "CarConsumerGathererView",
                                "_panels"},
                      FaultCase{"TableWithoutBubble",
                                {WithoutField(OrderBubble("TableOrdersView", "T", 10, 1), "_questsPanel")},
                                "TableOrdersView",
                                "_questsPanel"},
                      FaultCase{"EmptySlot", {EmptySlot()}, "TableOrdersView", "_panels"},
                      FaultCase{"SlotWithoutLabel", {SlotWithoutLabel()}, "OrderPanel", "_text"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
