// The program's decimal text against std::to_chars and strtod, which round
// the exact value the same way: prices, values on the edges of the rounding
// and of a double's range, and random doubles over the whole range.
#include "base/decimal_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using base::FixedDecimal;
using base::ParseDecimalText;
using base::ScientificDecimal;

// The reference the program's text is held against. The longest result asked for here has 330
// characters, the largest double with 309 digits, a point and 20 decimals, so the buffer suffices.
std::string ToChars(double value, std::chars_format format, int precision) {
  std::vector<char> buffer(2000);
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
  return std::string(buffer.data(), result.ptr);
}

// Ties such as 0.5, 1.5 and 2.5 go to the even neighbour, giving 0, 2 and 2 without decimals.
// 1.005 and 2.675 are stored slightly below their decimal text and round down to 1.00 and 2.67.
// 9.5 and 99.5 carry into a new digit. 9007199254740993 has no double of its own and becomes
// 9007199254740992.
const std::vector<double> kEdgeValues = {0.0,
                                         -0.0,
                                         0.005,
                                         0.015,
                                         0.025,
                                         2.675,
                                         1.005,
                                         12.5,
                                         999.995,
                                         -3.14159,
                                         0.5,
                                         1.5,
                                         2.5,
                                         1e-7,
                                         9.5,
                                         99.5,
                                         0.95,
                                         1e22,
                                         1e23,
                                         123456789.125,
                                         std::numeric_limits<double>::denorm_min(),
                                         std::numeric_limits<double>::min(),
                                         std::numeric_limits<double>::max(),
                                         9007199254740993.0,
                                         1.7976931348e308,
                                         4.9406564584e-300,
                                         9.99999999995,
                                         9.999999999949999,
                                         0.3};

// Random doubles: bit patterns over the whole range, and prices in cents.
std::vector<double> RandomValues() {
  // The fixed seed makes a failure repeatable: the engine's sequence is laid down by the standard.
  std::mt19937_64 random(20261222);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) {
    // Any 64 bits form a double; infinities and NaNs are dropped, so slightly fewer than 20000
    // values remain.
    const double value = std::bit_cast<double>(random());
    if (std::isfinite(value)) values.push_back(value);
  }
  // Whole cents from 0.00 to 999999.99.
  for (int i = 0; i < 100000; ++i) values.push_back(static_cast<double>(random() % 100'000'000) / 100.0);
  // The shift leaves 53 bits, which a double holds exactly. The exponent runs from -60 to 59, so
  // the values reach from small fractions to whole numbers just below 2 to the power of 112.
  for (int i = 0; i < 20000; ++i) values.push_back(std::ldexp(static_cast<double>(random() >> 11), -60 + i % 120));
  return values;
}

TEST(DecimalText, FixedIsWhatToCharsWrites) {
  for (const double value : kEdgeValues) {
    for (int decimals = 0; decimals <= 20; ++decimals) {
      EXPECT_EQ(FixedDecimal(value, decimals), ToChars(value, std::chars_format::fixed, decimals))
          << value << ", " << decimals << " decimals";
    }
  }
  for (const double value : RandomValues()) {
    for (const int decimals : {0, 2, 3}) {
      // ASSERT stops at the first mismatch; with about 140000 values a systematic error would
      // otherwise flood the log.
      ASSERT_EQ(FixedDecimal(value, decimals), ToChars(value, std::chars_format::fixed, decimals))
          << value << ", " << decimals << " decimals";
    }
  }
}

TEST(DecimalText, ScientificIsWhatToCharsWrites) {
  for (const double value : kEdgeValues) {
    for (int decimals = 0; decimals <= 20; ++decimals) {
      EXPECT_EQ(ScientificDecimal(value, decimals), ToChars(value, std::chars_format::scientific, decimals))
          << value << ", " << decimals << " decimals";
    }
  }
  for (const double value : RandomValues()) {
    // Sixteen decimals make 17 significant digits, enough to tell any two doubles apart.
    for (const int decimals : {1, 10, 16}) {
      ASSERT_EQ(ScientificDecimal(value, decimals), ToChars(value, std::chars_format::scientific, decimals))
          << value << ", " << decimals << " decimals";
    }
  }
}

// The width counts the appended text alone, not the bar already in the string. 12.50 in width 8
// gets three blanks, and 0.05 in width 3 is written in full rather than cut.
TEST(DecimalText, AppendedFixedIsPaddedToItsWidthAfterWhatIsThere) {
  struct Case {
    double value;
    int decimals;
    std::size_t width;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {12.5, 2, 8, "|   12.50"},
      {-3.5, 2, 8, "|   -3.50"},
      {0.05, 2, 3, "|0.05"},
      {7.0, 0, 3, "|  7"},
      {1234.5, 1, 0, "|1234.5"},
      {-0.0, 1, 5, "| -0.0"},
      {1e20, 2, 30, "|      100000000000000000000.00"},
      {12.5, 2, 23, "|" + std::string(18, ' ') + "12.50"},
      {-12.5, 2, 30, "|" + std::string(24, ' ') + "-12.50"},  // wider than any price's field
  };
  for (const Case& c : cases) {
    std::string out = "|";
    base::AppendFixedDecimal(out, c.value, c.decimals, c.width);
    EXPECT_EQ(out, c.expected) << c.value;
  }
  std::string wide = "|";
  // 1e300 takes 301 digits, a point and one decimal, 303 characters, which leaves 97 blanks of the
  // 400.
  base::AppendFixedDecimal(wide, 1e300, 1, 400);  // too large for the exact 128-bit way
  EXPECT_EQ(wide, "|" + std::string(400 - 303, ' ') + ToChars(1e300, std::chars_format::fixed, 1));
}

// The whole text must be a number, so a trailing letter or a comma gives no value. A result too
// large, or one that would vanish to zero, gives none either, while a subnormal is still read.
TEST(DecimalText, ReadsTheNearestDoubleOfAWholeNumberInRange) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const std::vector<Case> cases = {
      {"12.5", 12.5},
      {"12.", 12.0},
      {".5", 0.5},
      {"1.2345678901234567890123", 1.2345678901234568},
      {"4e-320", 4e-320},  // subnormal
      {"0e-400", 0.0},     // zero is no underflow
      {"1e-400", std::nullopt},
      {"1e999", std::nullopt},
      {"", std::nullopt},
      {"12.5x", std::nullopt},
      {"12,5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDecimalText(c.text), c.value) << c.text;
}

// A decimal comma locale changes neither way.
TEST(DecimalText, ADecimalCommaLocaleChangesNothing) {
  // Taken before the locale changes, as the values to compare with.
  const std::string written = FixedDecimal(1234.5, 2) + " " + ScientificDecimal(1234.5, 10);
  const std::optional<double> read = ParseDecimalText("1.2345678901234567890123");
  // The second name is tried if the first is not installed; either one will do.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "de_DE") == nullptr) {
    GTEST_SKIP() << "no German locale installed";
  }
  const std::string writtenInGerman = FixedDecimal(1234.5, 2) + " " + ScientificDecimal(1234.5, 10);
  const std::string fallbackInGerman = FixedDecimal(1e300, 1);  // too large for the exact 128-bit way
  const std::optional<double> readInGerman = ParseDecimalText("1.2345678901234567890123");
  // The locale belongs to the whole process. It is set back before the checks, so neither they nor
  // later tests run under the German one.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(writtenInGerman, written);
  // Comparing the two runs alone would miss an error common to both, so the text itself is pinned
  // too.
  EXPECT_EQ(written, "1234.50 1.2345000000e+03");
  EXPECT_EQ(fallbackInGerman, ToChars(1e300, std::chars_format::fixed, 1));
  EXPECT_EQ(readInGerman, read);
}

}  // namespace
