/*
 * Checks an arbitrary-size amount made of a GMP integer part and a separate float fraction: its
 * short text, arithmetic, comparisons, int conversion and rounding. Text and arithmetic run as
 * parameterized suites, where a row of inputs and expected results passes through one shared test
 * body; the other tests loop over local tables or check a few values directly. Amount and
 * WithFraction build inputs that an int literal cannot hold or that need a chosen fraction. The
 * decimal separator is static state of BigIdleInt, so the text fixture saves it before a test and
 * puts it back afterwards.
 */
#include "game/foundation/BigIdleInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <compare>
#include <limits>
#include <ostream>

namespace {

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

// mantissa times 10^tens
mpz_class Amount(const char* mantissa, unsigned long tens) {
    // Starts at 0 and is filled through GMP's C interface, which writes its result into the first
    // argument.
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, tens);
    // The string constructor detects the number base, so a mantissa with a leading 0 would be read
    // as octal. Mantissa "25" with 11 tens gives 2500000000000.
    return mpz_class(mantissa) * scale;
}

// Sets the two parts independently, which allows pairs of opposite sign such as 5 with -0.9, and
// fractions that are not finite. Callers may pass a plain int, which converts to a temporary
// mpz_class.
BigIdleInt WithFraction(const mpz_class& value, float fraction) {
    BigIdleInt amount(value);
    amount.SetFloatPart(fraction);
    return amount;
}

// Rows are filled by position, so the members with defaults come last and a row can stop after its
// text. Inserting or reordering a member shifts the meaning of the existing rows.
struct TextCase {
    const char* mantissa;
    unsigned long tens;
    const char* text;
    float fraction = 0;
    bool withSnapping = false;
    char separator = '.';
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase; otherwise a failing row would be printed as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.mantissa << "e" << c.tens << " fraction " << c.fraction << (c.withSnapping ? " snapped" : "")
        << " '" << c.separator << "' -> " << c.text;
}

class BigIdleIntTextTest : public ::testing::TestWithParam<TextCase> {
  protected:
    // Reads the separator before the test body replaces it; TearDown depends on this order.
    void SetUp() override { _separator = BigIdleInt::DecimalSeparator(); }
    // Runs after a failed expectation too, so a ',' row does not leave its separator behind for
    // later tests.
    void TearDown() override { BigIdleInt::SetDecimalSeparator(_separator); }

  private:
    char _separator = '.';
};

TEST_P(BigIdleIntTextTest, ShowsTheShortForm) {
    const TextCase& c = GetParam();
    // Must come before ToString, since the separator is shared state and not part of the amount.
    BigIdleInt::SetDecimalSeparator(c.separator);
    BigIdleInt amount = WithFraction(Amount(c.mantissa, c.tens), c.fraction);
    amount.SetWithSnapping(c.withSnapping);
    EXPECT_EQ(amount.ToString(), c.text);
}

// The unit is chosen before rounding, which is why 999999 reads "1000K" and not "1M". 12345 is
// 12.345 thousands, and with three digits to show it goes up to 12.4. Letter pairs start with AA
// at 10^15 and advance every three powers of ten: 10^1962 is (1962 - 15) / 3 = 649 steps on, and
// 649 = 24 x 26 + 25 gives Y and Z.
INSTANTIATE_TEST_SUITE_P(
    BigIdleInt, BigIdleIntTextTest,
    ::testing::Values(
        // Whole numbers below 1000, where the fraction is rounded up.
        TextCase{"0", 0, "0"}, TextCase{"999", 0, "999"}, TextCase{"999", 0, "1000", 0.5f},
        TextCase{"5", 0, "6", 0.3f},
        // Three significant digits, rounded up.
        TextCase{"1000", 0, "1K"}, TextCase{"1234", 0, "1.24K"}, TextCase{"1299", 0, "1.3K"},
        TextCase{"1999", 0, "2K"}, TextCase{"12345", 0, "12.4K"}, TextCase{"123456", 0, "124K"},
        TextCase{"999999", 0, "1000K"}, TextCase{"1234567", 0, "1.24M"}, TextCase{"25", 11, "2.5T"},
        TextCase{"999999", 9, "1000T"},
        // 1.1 and 2.2 times 100 lie just above 110 and 220 in double precision.
        TextCase{"1100", 0, "1.11K"}, TextCase{"2200", 0, "2.21K"},
        // From 1000 on the fraction is not shown.
        TextCase{"1000", 0, "1K", 0.9f},
        // Each unit's first value and the last value below the next unit.
        TextCase{"1", 6, "1M"}, TextCase{"999999999", 0, "1000M"}, TextCase{"1", 9, "1B"},
        TextCase{"1", 12, "1T"}, TextCase{"999999999999999", 0, "1000T"}, TextCase{"1", 15, "1AA"},
        TextCase{"15", 14, "1.5AA"}, TextCase{"999999999999999999", 0, "1000AA"}, TextCase{"1", 18, "1AB"},
        TextCase{"123456", 15, "124AB"}, TextCase{"1", 90, "1AZ"}, TextCase{"1", 93, "1BA"},
        TextCase{"1", 1962, "1YZ"}, TextCase{"999999", 1959, "1000YZ"},
        // Past the largest unit the count of "YZ" grows.
        TextCase{"1", 1965, "1000YZ"}, TextCase{"1", 1970, "100000000YZ"},
        // Snapping shows whole numbers.
        TextCase{"1234", 0, "2K", 0, true}, TextCase{"1000", 0, "1K", 0, true},
        TextCase{"123456", 0, "124K", 0, true}, TextCase{"15", 14, "2AA", 0, true},
        TextCase{"999", 0, "1000", 0.5f, true},
        // Another culture's decimal separator.
        TextCase{"1234", 0, "1,24K", 0, false, ','}, TextCase{"12345", 0, "12,4K", 0, false, ','},
        TextCase{"1000", 0, "1K", 0, false, ','}, TextCase{"15", 14, "1,5AA", 0, false, ','},
        // Negative amounts are whole numbers, all digits, never "-0".
        TextCase{"-5", 0, "-5"}, TextCase{"-5", 0, "-4", 0.3f}, TextCase{"-1234", 0, "-1234"},
        TextCase{"-25", 11, "-2500000000000"}, TextCase{"-1", 30, "-1000000000000000000000000000000"},
        TextCase{"0", 0, "0", -0.3f}, TextCase{"-1", 0, "0", 0.5f},
        // A fraction that is not finite is not shown.
        TextCase{"5", 0, "5", NOT_A_NUMBER}, TextCase{"5", 0, "5", INFINITE}));

// Holds one calculation and its three expected results. The step is a plain function pointer, so
// the lambdas in the table cannot capture; they run inside the test body, not while the suite is
// being registered.
struct ArithmeticCase {
    const char* name;
    BigIdleInt (*step)();
    long value;
    float fraction;
    // The next whole number strictly above integer part plus fraction: 25 gives 26, 33.333 gives
    // 34 and -1249.999 gives -1249.
    long rounded;
};

void PrintTo(const ArithmeticCase& c, std::ostream* os) {
    *os << c.name;
}

class BigIdleIntArithmeticTest : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(BigIdleIntArithmeticTest, GivesTheIntegerPartFractionAndRound) {
    const ArithmeticCase& c = GetParam();
    const BigIdleInt result = c.step();
    EXPECT_EQ(result.Value(), c.value);
    // Compared with a tolerance of a few float steps, because values such as 0.333 have no exact
    // binary form. The fraction after Round is compared exactly, as it has to be 0.
    EXPECT_FLOAT_EQ(result.FloatPart(), c.fraction);
    const BigIdleInt rounded = result.Round();
    EXPECT_EQ(rounded.Value(), c.rounded);
    EXPECT_EQ(rounded.FloatPart(), 0.0f);
}

// A buy place's coin: the price divided by the number of payment ticks (3 s at 0.1 s), then rounded.
BigIdleInt Coin(int price) {
    // The bracketed float division comes first and yields 30 ticks, so a price of 100 gives 3.333.
    // Rounding is left to the test body, which expects 4 for that price.
    return BigIdleInt(price) / (3.0f / 0.1f);
}

// The factor is scaled by 10^10, so 1000 x 12499999744 / 10^10 = 1249.9999744, expected as 1249
// with the fraction cut to 0.999. Carrying works on both parts: 7.7 x 2 is 14 plus 1.4, hence 15
// and 0.4. Rows with an int or BigIdleInt operand expect a fraction of 0.
INSTANTIATE_TEST_SUITE_P(
    BigIdleInt, BigIdleIntArithmeticTest,
    ::testing::Values(
        // The fixed-point factor is formed in single precision: 1.25 becomes 12499999744.
        ArithmeticCase{"1000 x 1.25", [] { return BigIdleInt(1000) * 1.25f; }, 1249, 0.999f, 1250},
        ArithmeticCase{"100 x 1.5", [] { return BigIdleInt(100) * 1.5f; }, 150, 0, 151},
        ArithmeticCase{"7 x 1.1", [] { return BigIdleInt(7) * 1.1f; }, 7, 0.7f, 8},
        ArithmeticCase{"(7 x 1.1) x 2 carries the fraction", [] { return BigIdleInt(7) * 1.1f * 2.0f; }, 15,
                       0.4f, 16},
        ArithmeticCase{"(7 x 1.1) + 0 drops the fraction", [] { return BigIdleInt(7) * 1.1f + 0; }, 7, 0, 8},
        ArithmeticCase{"(7 x 1.1) / 1 drops the fraction first", [] { return BigIdleInt(7) * 1.1f / 1.0f; },
                       7, 0, 8},
        ArithmeticCase{"-1000 x 1.25 gives a negative fraction", [] { return BigIdleInt(-1000) * 1.25f; },
                       -1249, -0.999f, -1249},
        ArithmeticCase{"1000 x -1.25", [] { return BigIdleInt(1000) * -1.25f; }, -1249, -0.999f, -1249},
        ArithmeticCase{"100 x 0", [] { return BigIdleInt(100) * 0.0f; }, 0, 0, 1},
        ArithmeticCase{"100 / 4.0", [] { return BigIdleInt(100) / 4.0f; }, 25, 0, 26},
        ArithmeticCase{"100 / 3.0", [] { return BigIdleInt(100) / 3.0f; }, 33, 0.333f, 34},
        ArithmeticCase{"coin of price 100", [] { return Coin(100); }, 3, 0.333f, 4},
        ArithmeticCase{"coin of price 90", [] { return Coin(90); }, 3, 0, 4},
        ArithmeticCase{"coin of price 30", [] { return Coin(30); }, 1, 0, 2},
        ArithmeticCase{"coin of price 10", [] { return Coin(10); }, 0, 0.333f, 1},
        ArithmeticCase{"coin of price 1000", [] { return Coin(1000); }, 33, 0.333f, 34},
        ArithmeticCase{"1234 + 766", [] { return BigIdleInt(1234) + 766; }, 2000, 0, 2001},
        ArithmeticCase{"5 - 8", [] { return BigIdleInt(5) - 8; }, -3, 0, -2},
        ArithmeticCase{"-7 x 6", [] { return BigIdleInt(-7) * BigIdleInt(6); }, -42, 0, -41},
        ArithmeticCase{"an int factor is whole-number: 1000 x 3", [] { return BigIdleInt(1000) * 3; }, 3000,
                       0, 3001},
        ArithmeticCase{"an int divisor is whole-number: 100 / 3", [] { return BigIdleInt(100) / 3; }, 33, 0,
                       34},
        ArithmeticCase{"-7 / 2 truncates toward 0", [] { return BigIdleInt(-7) / BigIdleInt(2); }, -3, 0, -2},
        ArithmeticCase{"7 / -2 truncates toward 0", [] { return BigIdleInt(7) / BigIdleInt(-2); }, -3, 0, -2},
        ArithmeticCase{"10^20 / 10^12",
                       [] { return BigIdleInt(Amount("1", 20)) / BigIdleInt(Amount("1", 12)); }, 100000000, 0,
                       100000001},
        ArithmeticCase{"paying: 50 -= 20",
                       [] {
                           // A compound assignment needs a named amount to change, so this step
                           // has a body and returns the wallet afterwards.
                           BigIdleInt wallet = 50;
                           wallet -= 20;
                           return wallet;
                       },
                       30, 0, 31},
        ArithmeticCase{"collecting: 50 += 20 drops the fraction",
                       [] {
                           // Starts with a fraction of 0.5 so that its loss is visible: the result
                           // must be 70 with 0, not 70.5.
                           BigIdleInt wallet = WithFraction(50, 0.5f);
                           wallet += 20;
                           return wallet;
                       },
                       70, 0, 71}));

// Dividing by 0 and factors beyond the 64-bit fixed point have no product; the amount becomes 0.
TEST(BigIdleIntTest, UnusableDivisorsAndFactorsGiveZero) {
    struct Case {
        const char* name;
        BigIdleInt (*step)();
    };
    // The bound follows from the 10^10 scale: 9.3e8 becomes 9.3e18, above the signed 64-bit
    // maximum of about 9.22e18. The inverse of 1e-30 is 1e30 and exceeds it by far.
    const Case cases[] = {
        {"100 / 0", [] { return BigIdleInt(100) / BigIdleInt(0); }},
        {"100 / int 0", [] { return BigIdleInt(100) / 0; }},
        {"100 / 0.0", [] { return BigIdleInt(100) / 0.0f; }},
        {"100 / -0.0", [] { return BigIdleInt(100) / -0.0f; }},
        {"100 / 1e-30, whose inverse is beyond the fixed point", [] { return BigIdleInt(100) / 1e-30f; }},
        {"100 / NaN", [] { return BigIdleInt(100) / NOT_A_NUMBER; }},
        {"100 x infinity", [] { return BigIdleInt(100) * INFINITE; }},
        {"100 x -infinity", [] { return BigIdleInt(100) * -INFINITE; }},
        {"100 x NaN", [] { return BigIdleInt(100) * NOT_A_NUMBER; }},
        {"100 x 9.3e8, just beyond the fixed point", [] { return BigIdleInt(100) * 9.3e8f; }},
        {"100 x -9.3e8", [] { return BigIdleInt(100) * -9.3e8f; }},
        {"100 with a NaN fraction x 2", [] { return WithFraction(100, NOT_A_NUMBER) * 2.0f; }},
        {"100 with fraction 1e30 x 1e9, whose fraction overflows",
         [] { return WithFraction(100, 1e30f) * 1e9f; }},
    };
    for (const Case& c : cases) {
        // The rows share the same expectation lines, so the trace is what tells a failing row
        // apart.
        SCOPED_TRACE(c.name);
        const BigIdleInt result = c.step();
        EXPECT_EQ(result.Value(), 0);
        EXPECT_EQ(result.FloatPart(), 0.0f);
    }
}

TEST(BigIdleIntTest, FactorsJustWithinTheFixedPointStillMultiply) {
    // Scaled by 10^10 these become 9.2e18 and -9.2e18, just inside the signed 64-bit range on
    // either side.
    for (const float factor : {9.2e8f, -9.2e8f}) {
        SCOPED_TRACE(factor);
        const BigIdleInt result = BigIdleInt(100) * factor;
        // The factor has single precision, so the check allows one part in a million: 92000 on a
        // product of about 9.2e10.
        EXPECT_NEAR(result.Value().get_d(), 100.0 * factor, 100.0 * 9.2e8 * 1e-6);
    }
}

// The kind of operation decides, not whether the number changes: adding 0 or multiplying by a
// BigIdleInt of 1 keeps 1234 but clears the flag. This affects the text, as 1234 reads "2K" with
// snapping and "1.24K" without.
TEST(BigIdleIntTest, FloatStepsKeepSnappingWhileOtherStepsTurnItOff) {
    const BigIdleInt snapped(1234, true);
    EXPECT_TRUE((snapped * 1.5f).WithSnapping());
    EXPECT_TRUE((snapped / 2.0f).WithSnapping());
    EXPECT_FALSE((snapped + 0).WithSnapping());
    EXPECT_FALSE((snapped * BigIdleInt(1)).WithSnapping());
    EXPECT_FALSE(snapped.Round().WithSnapping());
}

// Derives the expected result of each operator from one ordering, and tries the amount on either
// side because the operand types can differ.
template <typename Other>
void ExpectOrdering(const BigIdleInt& amount, const Other& other, std::strong_ordering expected) {
    EXPECT_EQ(amount == other, expected == 0);
    EXPECT_EQ(amount != other, expected != 0);
    EXPECT_EQ(amount < other, expected < 0);
    EXPECT_EQ(amount > other, expected > 0);
    EXPECT_EQ(other == amount, expected == 0);
    EXPECT_EQ(other<amount, expected> 0);
}

TEST(BigIdleIntTest, ComparisonsIgnoreTheFraction) {
    struct Case {
        const char* value;
        float fraction;
        int other;
        std::strong_ordering expected;
    };
    // The last two rows lie one step outside the int range. They would compare wrongly if the
    // amount were narrowed to int instead of the int being widened.
    const Case cases[] = {
        {"5", 0.9f, 5, std::strong_ordering::equal},
        {"5", -0.9f, 5, std::strong_ordering::equal},
        {"5", 0.9f, 6, std::strong_ordering::less},
        {"6", -0.9f, 5, std::strong_ordering::greater},
        {"-5", 0.5f, -5, std::strong_ordering::equal},
        {"0", -0.5f, 0, std::strong_ordering::equal},
        {"2147483648", 0, INT_MAX, std::strong_ordering::greater},
        {"-2147483649", 0, INT_MIN, std::strong_ordering::less},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " vs " + std::to_string(c.other));
        const BigIdleInt amount = WithFraction(mpz_class(c.value), c.fraction);
        ExpectOrdering(amount, c.other, c.expected);
        ExpectOrdering(amount, mpz_class(c.other), c.expected);
        // Here both sides carry a fraction: 5.9 against 5.5 must still be equal, since the integer
        // parts match.
        ExpectOrdering(amount, WithFraction(c.other, 0.5f), c.expected);
    }
}

// Beyond the int range the conversion saturates rather than wrapping round.
TEST(BigIdleIntTest, ConvertsToIntWithinTheLimitsAndSaturatesBeyond) {
    struct Case {
        mpz_class value;
        float fraction;
        int expected;
    };
    // Values beyond the int range are given as strings or through Amount, because an int literal
    // cannot hold them. The fractions 0.9 and -0.9 show that the conversion ignores the fraction
    // and does not round.
    const Case cases[] = {
        {0, 0, 0},
        {5, 0.9f, 5},
        {-5, -0.9f, -5},
        {INT_MAX, 0.5f, INT_MAX},
        {INT_MIN, 0, INT_MIN},
        {mpz_class("2147483648"), 0, INT_MAX},
        {mpz_class("-2147483649"), 0, INT_MIN},
        {Amount("1", 40), 0, INT_MAX},
        {Amount("-1", 40), 0, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.get_str());
        const BigIdleInt amount = WithFraction(c.value, c.fraction);
        EXPECT_EQ(static_cast<int>(amount), c.expected);
        // This implicit conversion keeps the full integer part, so 10^40 comes back unchanged here
        // although the int cast gives INT_MAX.
        const mpz_class whole = amount;
        EXPECT_EQ(whole, c.value);
    }
}

TEST(BigIdleIntTest, RoundStepsPastTheIntRangeOnTheIntegerPart) {
    // Round adds 1 to a whole amount, so the largest int goes to 2147483648. The integer part
    // holds that number exactly, and saturation appears only in the later cast to int.
    const BigIdleInt rounded = BigIdleInt(INT_MAX).Round();
    EXPECT_EQ(rounded.Value(), mpz_class("2147483648"));
    EXPECT_EQ(static_cast<int>(rounded), INT_MAX);
}

TEST(BigIdleIntTest, RoundUpCeilsAtTheDecimalPlace) {
    struct Case {
        double number;
        int decimalPlaces;
        double expected;
    };
    // The number is scaled, taken up to a whole number and scaled back. 1.234 becomes 123.4, then
    // 124, then 1.24; 1.1 becomes slightly more than 110 in double precision and ends as 1.11. Up
    // means toward positive infinity, so -1.239 becomes -123.9, then -123, then -1.23.
    const Case cases[] = {
        {1.1, 2, 1.11}, {1.0, 2, 1.0},      {1.234, 2, 1.24},
        {2.5, 0, 3.0},  {-1.239, 2, -1.23}, {999.999, 0, 1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Scaling back can leave a last-digit difference, so the comparison accepts a few double
        // steps.
        EXPECT_DOUBLE_EQ(BigIdleInt::RoundUp(c.number, c.decimalPlaces), c.expected);
    }
}

} // namespace
