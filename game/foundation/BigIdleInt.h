#pragma once

#include <gmpxx.h>

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// A money amount: an integer part of unlimited size and, apart from it, a single-precision fraction
// that only multiplication and division by a float produce. Arithmetic of two amounts, comparisons
// and the int conversion use the integer part only.
class BigIdleInt {
  public:
    // The fixed-point scale of float multiplication.
    static constexpr int FLOAT_MULTIPLAYER = 10000000;

    BigIdleInt() : BigIdleInt(0) {}
    BigIdleInt(int value) : BigIdleInt(mpz_class(value)) {}
    BigIdleInt(mpz_class value, bool withSnapping = false);
    // Through the int constructor a float amount would silently lose its fraction.
    BigIdleInt(double) = delete;

    const mpz_class& Value() const { return _value; }
    void SetValue(mpz_class value) { _value = std::move(value); }
    float FloatPart() const { return _floatPart; }
    void SetFloatPart(float floatPart) { _floatPart = floatPart; }
    bool WithSnapping() const { return _withSnapping; }
    void SetWithSnapping(bool withSnapping) { _withSnapping = withSnapping; }

    // Explicit, so that mixed expressions with ints stay unambiguous and a saturated result is
    // visible at the call.
    explicit operator int() const;
    operator mpz_class() const { return _value; }

    friend BigIdleInt operator+(const BigIdleInt& a, const BigIdleInt& b);
    friend BigIdleInt operator-(const BigIdleInt& a, const BigIdleInt& b);
    friend BigIdleInt operator*(const BigIdleInt& a, const BigIdleInt& b);
    friend BigIdleInt operator/(const BigIdleInt& a, const BigIdleInt& b);
    // An int factor or divisor is an amount, not a float factor: whole-number arithmetic.
    friend BigIdleInt operator*(const BigIdleInt& a, int b) { return a * BigIdleInt(b); }
    friend BigIdleInt operator/(const BigIdleInt& a, int b) { return a / BigIdleInt(b); }
    friend BigIdleInt operator*(const BigIdleInt& a, float m);
    friend BigIdleInt operator/(const BigIdleInt& a, float f);
    BigIdleInt& operator+=(const BigIdleInt& other) { return *this = *this + other; }
    BigIdleInt& operator-=(const BigIdleInt& other) { return *this = *this - other; }

    friend bool operator==(const BigIdleInt& a, const BigIdleInt& b) { return a._value == b._value; }
    friend bool operator==(const BigIdleInt& a, const mpz_class& b) { return a._value == b; }
    friend bool operator==(const BigIdleInt& a, int b) { return a._value == b; }
    friend std::strong_ordering operator<=>(const BigIdleInt& a, const BigIdleInt& b);
    friend std::strong_ordering operator<=>(const BigIdleInt& a, const mpz_class& b);
    friend std::strong_ordering operator<=>(const BigIdleInt& a, int b);
    // A float would be truncated to an int before the comparison.
    friend bool operator==(const BigIdleInt& a, double b) = delete;
    friend std::strong_ordering operator<=>(const BigIdleInt& a, double b) = delete;

    // The integer part plus one whenever the fraction is not negative, also when it is exactly 0:
    // coin values are counted this way.
    BigIdleInt Round() const;
    // The short form of labels: three significant digits rounded up and a unit ("1.24K", "1.5AA").
    std::string ToString() const;
    static double RoundUp(double number, int decimalPlaces);

    static char DecimalSeparator() { return s_decimalSeparator; }
    static void SetDecimalSeparator(char separator) { s_decimalSeparator = separator; }

  private:
    std::string WholeText() const;
    std::string ShortText() const;
    std::string TwoLetterText() const;
    std::string ScaledText(double scaled, std::string_view unit) const;
    static std::string FormatDecimals(double number, int decimalPlaces);

    static constexpr std::array<std::pair<std::string_view, std::uint64_t>, 4> s_letters{
        {{"K", 1000ULL}, {"M", 1000000ULL}, {"B", 1000000000ULL}, {"T", 1000000000000ULL}}};
    static inline char s_decimalSeparator = '.';

    // The last text made by ToString.
    mutable std::string _stringValue;
    bool _withSnapping;
    mpz_class _value;
    float _floatPart;
};
