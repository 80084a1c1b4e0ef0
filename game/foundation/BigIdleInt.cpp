#include "game/foundation/BigIdleInt.h"

#include "game/foundation/BigIntConstants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

static_assert(sizeof(long) == sizeof(std::int64_t), "the fixed-point factor goes to GMP as a long");

namespace {

constexpr int LETTER_COUNT =
    BigIntConstants::END_BIG_VALUE_LETTER - BigIntConstants::START_BIG_VALUE_LETTER + 1;
// The first letter never reaches the last one, so "YZ" is the largest two-letter unit.
constexpr int LAST_LETTER_STEP = (LETTER_COUNT - 1) * LETTER_COUNT - 1;
constexpr unsigned long UNIT_STEP = 1000;
constexpr unsigned long TWO_LETTER_DIGITS_LIMIT = UNIT_STEP * UNIT_STEP;
// 2^63, the first float beyond the 64-bit range.
constexpr float INT64_LIMIT = 9223372036854775808.0f;
// Every integer below 2^53 is exact in a double.
constexpr std::size_t EXACT_DOUBLE_BITS = 53;

std::string TwoLetters(int step) {
    return {static_cast<char>(BigIntConstants::START_BIG_VALUE_LETTER + step / LETTER_COUNT),
            static_cast<char>(BigIntConstants::START_BIG_VALUE_LETTER + step % LETTER_COUNT)};
}

} // namespace

BigIdleInt::BigIdleInt(mpz_class value, bool withSnapping)
    : _stringValue("0"), _withSnapping(withSnapping), _value(std::move(value)), _floatPart(0) {
}

BigIdleInt::operator int() const {
    // Prices and the wallet stay within int; an amount beyond saturates at the nearer limit
    // rather than wrapping round to a wrong value or sign.
    if (_value.fits_sint_p()) {
        return static_cast<int>(_value.get_si());
    }
    return sgn(_value) > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

BigIdleInt operator+(const BigIdleInt& a, const BigIdleInt& b) {
    return mpz_class(a._value + b._value);
}

BigIdleInt operator-(const BigIdleInt& a, const BigIdleInt& b) {
    return mpz_class(a._value - b._value);
}

BigIdleInt operator*(const BigIdleInt& a, const BigIdleInt& b) {
    return mpz_class(a._value * b._value);
}

BigIdleInt operator/(const BigIdleInt& a, const BigIdleInt& b) {
    // An amount divided by 0 has no quotient; 0 keeps the prices and coin values made from it
    // defined.
    if (sgn(b._value) == 0) {
        return 0;
    }
    return mpz_class(a._value / b._value);
}

BigIdleInt operator*(const BigIdleInt& a, float m) {
    BigIdleInt result = a;
    result._floatPart = 0;
    const float fraction = a._floatPart * m;
    const float scaled = m * static_cast<float>(BigIdleInt::FLOAT_MULTIPLAYER);
    const float thousandths = scaled * 1000.0f;
    // A factor that is not finite or too large for the 64-bit fixed point has no product: the
    // amount becomes 0 rather than whatever an out-of-range conversion would make of it.
    if (!std::isfinite(fraction) || !(thousandths >= -INT64_LIMIT && thousandths < INT64_LIMIT)) {
        result._value = 0;
        return result;
    }
    const mpz_class product = a._value * static_cast<long>(thousandths) / BigIdleInt::FLOAT_MULTIPLAYER;
    const mpz_class remainder = product % UNIT_STEP;
    const float sum = fraction + static_cast<float>(remainder.get_si()) / 1000.0f;
    // Truncated as a float, so that a large fraction still carries exactly.
    const float carry = std::trunc(sum);
    result._floatPart = sum - carry;
    result._value = product / UNIT_STEP + mpz_class(carry);
    return result;
}

BigIdleInt operator/(const BigIdleInt& a, float f) {
    BigIdleInt whole = a;
    whole._floatPart = 0;
    // Dividing by 0 has no quotient: the amount becomes 0, as for a factor beyond the fixed point.
    if (f == 0.0f) {
        whole._value = 0;
        return whole;
    }
    return whole * (1.0f / f);
}

std::strong_ordering operator<=>(const BigIdleInt& a, const BigIdleInt& b) {
    return cmp(a._value, b._value) <=> 0;
}

std::strong_ordering operator<=>(const BigIdleInt& a, const mpz_class& b) {
    return cmp(a._value, b) <=> 0;
}

std::strong_ordering operator<=>(const BigIdleInt& a, int b) {
    return cmp(a._value, b) <=> 0;
}

BigIdleInt BigIdleInt::Round() const {
    // Counted on the integer part itself, so that the step past the int range stays defined.
    return _floatPart >= 0 ? mpz_class(_value + 1) : _value;
}

std::string BigIdleInt::ToString() const {
    _stringValue = _value < static_cast<int>(UNIT_STEP) ? WholeText() : ShortText();
    return _stringValue;
}

double BigIdleInt::RoundUp(double number, int decimalPlaces) {
    const double scale = std::pow(10.0, decimalPlaces);
    return std::ceil(scale * number) / scale;
}

std::string BigIdleInt::WholeText() const {
    // Beyond 2^53 a double no longer holds every integer, and a fraction that is not finite has no
    // ceiling: then the integer part is shown as it is.
    if (mpz_sizeinbase(_value.get_mpz_t(), 2) > EXACT_DOUBLE_BITS || !std::isfinite(_floatPart)) {
        return _value.get_str();
    }
    return mpz_class(std::ceil(_value.get_d() + static_cast<double>(_floatPart))).get_str();
}

std::string BigIdleInt::ShortText() const {
    const std::uint64_t lastUnit = s_letters.back().second;
    if (_value >= lastUnit * UNIT_STEP) {
        return TwoLetterText();
    }
    const double value = _value.get_d();
    const auto unit = std::find_if(s_letters.rbegin(), s_letters.rend(), [value](const auto& entry) {
        return static_cast<double>(entry.second) <= value;
    });
    return ScaledText(value / static_cast<double>(unit->second), unit->first);
}

std::string BigIdleInt::TwoLetterText() const {
    mpz_class count = _value / s_letters.back().second;
    int step = 0;
    while (count >= TWO_LETTER_DIGITS_LIMIT && step < LAST_LETTER_STEP) {
        count /= UNIT_STEP;
        ++step;
    }
    const std::string letters = TwoLetters(step);
    // Past the largest unit the count goes on growing, rounded up to a whole number, as "1000T"
    // does below the first two-letter unit.
    if (count >= TWO_LETTER_DIGITS_LIMIT) {
        mpz_class whole;
        mpz_cdiv_q_ui(whole.get_mpz_t(), count.get_mpz_t(), UNIT_STEP);
        return whole.get_str() + letters;
    }
    return ScaledText(count.get_d() / static_cast<double>(UNIT_STEP), letters);
}

std::string BigIdleInt::ScaledText(double scaled, std::string_view unit) const {
    // Three significant digits: two decimals below 10, one below 100, none above.
    const int decimals = scaled < 10 ? 2 : scaled < 100 ? 1 : 0;
    const double rounded = RoundUp(scaled, decimals);
    if (_withSnapping) {
        return std::to_string(static_cast<int>(std::ceil(rounded))) + std::string(unit);
    }
    return FormatDecimals(rounded, decimals) + std::string(unit);
}

std::string BigIdleInt::FormatDecimals(double number, int decimalPlaces) {
    std::array<char, 32> buffer{};
    const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                                       std::chars_format::fixed, decimalPlaces);
    std::string text(buffer.data(), written.ptr);
    if (decimalPlaces > 0) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    std::replace(text.begin(), text.end(), '.', s_decimalSeparator);
    return text;
}
