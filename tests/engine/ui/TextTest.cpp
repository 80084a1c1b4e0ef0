/*
 * Checks how tagged text is split into runs that each carry a colour, a rotation and either text
 * or a sprite. The first test calls the parser directly with a table of strings; the second goes
 * through the text component and checks that its runs are rebuilt when a scene, a new text or a
 * new colour changes them. The small run builders keep the expected lists short.
 */
#include "engine/ui/Text.h"
#include "engine/assets/EngineTypes.h"
#include "engine/ui/RichText.h"
#include "support/AddWithFields.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {

// Has to stand in the namespace of TextRun, where GoogleTest finds it by argument-dependent lookup
// and uses it to print runs that differ.
void PrintTo(const TextRun& run, std::ostream* os) {
    *os << "{\"" << run.text << "\" rgba(" << run.color.r << ',' << run.color.g << ',' << run.color.b << ','
        << run.color.a << ") sprite '" << run.sprite << "' #" << run.spriteIndex << " rot " << run.rotation
        << '}';
}

} // namespace engine

namespace {

using engine::Color;
using engine::TextRun;

// The alpha of 0.5 is deliberate in the expectations: a six-digit colour tag replaces red, green
// and blue but keeps the base alpha, so RED has 0.5 too. An eight-digit tag brings its own alpha,
// as in GREEN_OPAQUE.
const Color WHITE{1, 1, 1, 0.5f};
const Color RED{1, 0, 0, 0.5f};
const Color GREEN_OPAQUE{0, 1, 0, 1};

// A text run has an empty sprite name and the index -1.
TextRun Plain(std::string text, Color color = WHITE, float rotation = 0) {
    return {std::move(text), color, {}, -1, rotation};
}

// A sprite is given by name, with the index left at -1, or by index with an empty name. Its text
// is empty, but it still takes the colour and rotation around it.
TextRun Sprite(std::string name, int index = -1, Color color = WHITE, float rotation = 0) {
    return {{}, color, std::move(name), index, rotation};
}

struct RichCase {
    const char* text;
    std::vector<TextRun> runs;
};

TEST(RichTextTest, SplitsTagsIntoRunsAndKeepsEverythingElseAsWritten) {
    // Tags of one kind nest: after the inner colour closes, "c" is red again. Colour and rotation
    // are tracked apart, so in the last case </color> ends the red although <rotate=5> was opened
    // later, and "b" keeps the rotation of 5. An opening tag without its end holds to the end of
    // the text, as with "Bread".
    const RichCase cases[] = {
        {"", {}},
        {"Hello", {Plain("Hello")}},
        {"a<color=#FF0000>b</color>c", {Plain("a"), Plain("b", RED), Plain("c")}},
        {"<color=#00FF00FF>x</color>", {Plain("x", GREEN_OPAQUE)}},
        {"<color=\"#ff0000\">x</color>", {Plain("x", RED)}},
        {"<color=#FF0000>a<color=#00FF00FF>b</color>c</color>",
         {Plain("a", RED), Plain("b", GREEN_OPAQUE), Plain("c", RED)}},
        {"<rotate=45>up</rotate> flat", {Plain("up", WHITE, 45), Plain(" flat")}},
        {"<rotate=-12.5><color=#FF0000>x</color>y</rotate>",
         {Plain("x", RED, -12.5f), Plain("y", WHITE, -12.5f)}},
        {"x<sprite name=coin>y", {Plain("x"), Sprite("coin"), Plain("y")}},
        {"<sprite name=\"gem 2\"><sprite=3>", {Sprite("gem 2"), Sprite("", 3)}},
        {"<color=#FF0000><sprite=0></color>", {Sprite("", 0, RED)}},
        // Malformed or unknown tags and stray closing tags stay in the text, character for character.
        {"<b>bold</b>", {Plain("<b>bold</b>")}},
        {"1 < 2 > 0", {Plain("1 < 2 > 0")}},
        {"a <color=#FF0000", {Plain("a <color=#FF0000")}},
        {"Next quest: <color=#FF0000>Bread", {Plain("Next quest: "), Plain("Bread", RED)}},
        {"<rotate=-23.5><sprite=0></rotate>12", {Sprite("", 0, WHITE, -23.5f), Plain("12")}},
        {"closed</color> twice</rotate>", {Plain("closed</color> twice</rotate>")}},
        {"<color=#GG0000>x</color>", {Plain("<color=#GG0000>x</color>")}},
        {"<color=#FF00>x</color>", {Plain("<color=#FF00>x</color>")}},
        {"<color=red>x</color>", {Plain("<color=red>x</color>")}},
        {"<rotate=abc>x</rotate>", {Plain("<rotate=abc>x</rotate>")}},
        {"<rotate=nan>x</rotate>", {Plain("<rotate=nan>x</rotate>")}},
        {"<sprite=-1><sprite=x><sprite name=>", {Plain("<sprite=-1><sprite=x><sprite name=>")}},
        {"<<color=#FF0000>x</color>", {Plain("<"), Plain("x", RED)}},
        {"<color=#FF0000>a</color></color>", {Plain("a", RED), Plain("</color>")}},
        {"<color=#FF0000><rotate=5>a</color>b</rotate>", {Plain("a", RED, 5), Plain("b", WHITE, 5)}},
    };
    for (const RichCase& c : cases) {
        // WHITE is the base colour, which text outside any colour tag gets.
        EXPECT_EQ(engine::ParseRichText(c.text, WHITE), c.runs) << c.text;
    }
}

TEST(TextTest, RunsFollowTheTextAndColourAlsoWhenAScenePutsThemInPlace) {
    TestEngine engine;
    engine::RegisterEngineTypes(engine->Types());
    engine::GameObject& object = engine->CreateObject("Label");
    auto& label = AddWithFields<engine::Text>(object, "Text",
                                              {{"_text", "<color=#FF0000>5</color> coins"},
                                               {"_color", {1, 1, 1, 0.5f}},
                                               {"_fontSize", 20},
                                               {"_alignment", 2}});
    EXPECT_EQ(label.GetText(), "<color=#FF0000>5</color> coins");
    EXPECT_EQ(label.FontSize(), 20);
    // The number 2 in the scene's fields is read as Right.
    EXPECT_EQ(label.GetAlignment(), engine::Text::Alignment::Right);
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{Plain("5", RED), Plain(" coins")}));

    // The new text has no tags, so a red run left over from the old text would show here.
    label.SetText("6 coins");
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{Plain("6 coins")}));
    // Changes the colour alone: the runs have to be made anew from the kept text, since the base
    // colour is stored in each of them.
    label.SetColor(GREEN_OPAQUE);
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{Plain("6 coins", GREEN_OPAQUE)}));
}

} // namespace
