/*
 * Pins down the text the alignment helpers give for numbers and strings: the width is a minimum,
 * so longer values come out in full, and the decimal point stays a point in every locale tried.
 */
#include "console/text_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

namespace {

TEST(TextFormat, AlignmentAndDecimals) {
  EXPECT_EQ(console::RightAligned(7, 3), "  7");
  EXPECT_EQ(console::RightAligned(1234, 3), "1234");  // wider: in full
  EXPECT_EQ(console::RightAligned(-5, 4), "  -5");
  EXPECT_EQ(console::RightAligned(0, 0), "0");
  EXPECT_EQ(console::RightAligned(42, -2), "42");
  EXPECT_EQ(console::RightAligned(5, 30), std::string(29, ' ') + "5");
  // The smallest value has no positive counterpart in 64 bits, so negating it to get at its digits
  // would overflow.
  EXPECT_EQ(console::RightAligned(std::numeric_limits<std::int64_t>::min(), 3), "-9223372036854775808");
  EXPECT_EQ(console::RightAligned(std::numeric_limits<std::int64_t>::max(), 20), " 9223372036854775807");
  EXPECT_EQ(console::FixedAligned(12.5, 2, 8), "   12.50");
  EXPECT_EQ(console::FixedAligned(0, 2, 8), "    0.00");
  EXPECT_EQ(console::FixedAligned(999.994, 2, 5), "999.99");
  EXPECT_EQ(console::FixedAligned(2.675, 2, 6), "  2.67");  // the double below 2.675
  EXPECT_EQ(console::PadRight("ab", 4), "ab  ");
  EXPECT_EQ(console::PadRight("abcdef", 4), "abcdef");
  EXPECT_EQ(console::PadLeft("ab", 4), "  ab");
  EXPECT_EQ(console::PadLeft("abcdef", 4), "abcdef");
}

TEST(TextFormat, ADecimalCommaLocaleDoesNotChangeTheDecimalPoint) {
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (german == nullptr) german = std::setlocale(LC_NUMERIC, "de_DE");
  if (german == nullptr) GTEST_SKIP() << "no German locale installed";
  const std::string shown = console::FixedAligned(12.5, 2, 6);
  // The locale applies to the whole process, so it goes back to "C" for the tests that follow.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(shown, " 12.50");
}

}  // namespace
