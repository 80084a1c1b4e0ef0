/*
 * Turns a marked-up label string into runs in two passes: a scan cuts it into plain stretches and
 * recognised tags, then a builder replays those tokens in order over a stack of colours and a
 * stack of rotations. Tokens view the caller's string, which has to stay alive during the parse,
 * while the finished runs own copies of their text. A malformed tag is not reported as an error;
 * it falls back to plain characters.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Plain doubles as the answer "not a tag", which is how the scan learns to leave a '<' in the
// text.
enum class TokenKind { Plain, OpenColor, CloseColor, OpenRotate, CloseRotate, Sprite };

// `source` is the exact text the token came from, brackets included, so that a stray closing tag
// can be shown as written. The other fields count only for the kind that sets them.
struct Token {
    TokenKind kind = TokenKind::Plain;
    std::string_view source;
    Color color;
    float rotation = 0;
    std::string sprite;
    int spriteIndex = -1;
};

Token Plain(std::string_view source) {
    Token token;
    token.source = source;
    return token;
}

// Strips one matched pair of quotes. The size test keeps a lone quote, which is both first and
// last character, from passing as a pair and wrapping the length below zero.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The end check demands that all digits are used: "5G" would otherwise be read as 5.
std::optional<int> ParseHexByte(std::string_view digits) {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// #RRGGBB keeps the label's alpha, so a label faded as a whole fades its tagged text too.
std::optional<Color> ParseColor(std::string_view value, float baseAlpha) {
    value = Unquoted(value);
    // Seven characters are '#' and three pairs, nine are '#' and four pairs, so the loop below
    // cuts whole pairs only.
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) {
        return std::nullopt;
    }
    float channels[4] = {0, 0, 0, baseAlpha};
    // Pairs start at offsets 1, 3 and 5, and at 7 for the nine-character form. With seven
    // characters the fourth channel is not reached and keeps `baseAlpha`.
    for (std::size_t i = 0; 1 + 2 * i < value.size(); ++i) {
        std::optional<int> byte = ParseHexByte(value.substr(1 + 2 * i, 2));
        if (!byte) {
            return std::nullopt;
        }
        // For "#50D300" the bytes are 80, 211 and 0, giving about 0.31, 0.83 and 0.
        channels[i] = static_cast<float>(*byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Reads a number only if it fills the whole value: "12px", an empty value and one too large for
// the type give nothing.
template <class N> std::optional<N> ParseNumber(std::string_view value) {
    value = Unquoted(value);
    N number{};
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        return std::nullopt;
    }
    return number;
}

// `rest` is written only on a match, so a failed test leaves the caller's view as it was.
bool StartsWith(std::string_view text, std::string_view prefix, std::string_view& rest) {
    if (text.substr(0, prefix.size()) != prefix) {
        return false;
    }
    rest = text.substr(prefix.size());
    return true;
}

// What the inside of one <...> means; a plain token when it is no tag we know.
Token ReadTag(std::string_view source, float baseAlpha) {
    // A branch below that rejects its value leaves the kind at Plain, so "<color=red>" ends up as
    // ordinary text just like an unknown tag.
    Token token = Plain(source);
    std::string_view inside = source.substr(1, source.size() - 2);
    std::string_view value;
    if (inside == "/color") {
        token.kind = TokenKind::CloseColor;
    } else if (inside == "/rotate") {
        token.kind = TokenKind::CloseRotate;
    } else if (StartsWith(inside, "color=", value)) {
        if (std::optional<Color> color = ParseColor(value, baseAlpha)) {
            token.kind = TokenKind::OpenColor;
            token.color = *color;
        }
    } else if (StartsWith(inside, "rotate=", value)) {
        // `from_chars` reads "inf" and "nan" as floats, so the finite test is what keeps them out
        // of a run's rotation.
        if (std::optional<float> degrees = ParseNumber<float>(value); degrees && std::isfinite(*degrees)) {
            token.kind = TokenKind::OpenRotate;
            token.rotation = *degrees;
        }
    } else if (StartsWith(inside, "sprite=", value)) {
        // A negative index means "no index" in a run, so "<sprite=-1>" has to stay text.
        if (std::optional<int> index = ParseNumber<int>(value); index && *index >= 0) {
            token.kind = TokenKind::Sprite;
            token.spriteIndex = *index;
        }
    } else if (StartsWith(inside, "sprite name=", value) && !Unquoted(value).empty()) {
        // The name is known to be non-empty here. An empty one with the index still at -1 would
        // make a run that does not count as a sprite.
        token.kind = TokenKind::Sprite;
        token.sprite = std::string(Unquoted(value));
    }
    return token;
}

// A '<' that opens no tag we know is a character of the text like any other; the scan goes on
// right after it, so a real tag further on is still found.
std::vector<Token> Tokenize(std::string_view text, float baseAlpha) {
    std::vector<Token> tokens;
    std::size_t plainStart = 0;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        // The nearest '>' is tried for each '<'. In "a < b <color=#50D300>c" the first '<' reaches
        // to the colour tag's '>' and is refused, then the second one matches.
        std::size_t close = text.find('>', at);
        // With no '>' from here on, no later '<' can be closed either, so the rest is plain.
        if (close == std::string_view::npos) {
            break;
        }
        Token tag = ReadTag(text.substr(at, close - at + 1), baseAlpha);
        // `plainStart` stays put, so the refused '<' joins the plain stretch around it.
        if (tag.kind == TokenKind::Plain) {
            ++at;
            continue;
        }
        // This stretch is empty when two tags touch or the text opens with one; the builder skips
        // empty text.
        tokens.push_back(Plain(text.substr(plainStart, at - plainStart)));
        tokens.push_back(std::move(tag));
        at = plainStart = close + 1;
    }
    tokens.push_back(Plain(text.substr(plainStart)));
    return tokens;
}

// Replays tokens against the open colours and rotations. The bottom entry of each stack is the
// label's own style and is not popped, so `back()` always has something to return.
class RunBuilder {
  public:
    explicit RunBuilder(Color baseColor) : _colors{baseColor}, _rotations{0.0f} {}

    void Add(const Token& token) {
        switch (token.kind) {
        case TokenKind::Plain:
            AddText(token.source);
            break;
        case TokenKind::OpenColor:
            _colors.push_back(token.color);
            break;
        case TokenKind::CloseColor:
            Close(_colors, token.source);
            break;
        case TokenKind::OpenRotate:
            _rotations.push_back(token.rotation);
            break;
        case TokenKind::CloseRotate:
            Close(_rotations, token.source);
            break;
        case TokenKind::Sprite:
            // A sprite always starts a run of its own, yet it takes the colour and rotation open
            // at that point.
            _runs.push_back({{}, _colors.back(), token.sprite, token.spriteIndex, _rotations.back()});
            break;
        }
    }

    // Moves the runs out, so it is meant to be called once, after the last token.
    std::vector<TextRun> Take() { return std::move(_runs); }

  private:
    // A closing tag with nothing of its kind open is shown as written. An open tag without its
    // closing one holds to the end of the text, as "Next quest: <color=#50D300>" + name relies on.
    template <class V> void Close(std::vector<V>& open, std::string_view source) {
        // Size 1 means only the base style is left, so there is nothing for this tag to close.
        if (open.size() > 1) {
            open.pop_back();
        } else {
            AddText(source);
        }
    }

    void AddText(std::string_view text) {
        if (text.empty()) {
            return;
        }
        TextRun* last = _runs.empty() ? nullptr : &_runs.back();
        // Text in an unchanged style extends the last run. "a<color=#50D300></color>b" therefore
        // yields one run "ab", not two.
        if (last && !last->IsSprite() && last->color == _colors.back() &&
            last->rotation == _rotations.back()) {
            last->text += text;
            return;
        }
        _runs.push_back({std::string(text), _colors.back(), {}, -1, _rotations.back()});
    }

    std::vector<Color> _colors;
    std::vector<float> _rotations;
    std::vector<TextRun> _runs;
};

} // namespace

// The label's colour serves twice: whole as the bottom of the colour stack, and its alpha alone
// for tags that give none.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
    RunBuilder builder(baseColor);
    for (const Token& token : Tokenize(text, baseColor.a)) {
        builder.Add(token);
    }
    return builder.Take();
}

} // namespace engine
