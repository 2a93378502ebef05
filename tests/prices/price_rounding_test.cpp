// The arithmetic of a price change by percent: exact in cents, each
// rounding with its ties, negative percentages and the field's limits.
#include "prices/price_rounding.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using prices::ChangedPrice;
using prices::Rounding;

// Checks the arithmetic of a price change with tables of cases. Each rounding row hands
// ChangedPrice a price in whole cents, a change and a rounding, and compares the optional it
// returns, so a wrong price and a missing refusal fail in the same way. A second table gives typed
// text to ParsePercent, whose result is in the same hundredths of a percent that ChangedPrice
// takes. A last test turns prices stored as doubles into cents. The cases share no state and can
// run in any order.
struct RoundingCase {
  const char* name;
  std::int64_t cents;
  std::int32_t percent;  // hundredths of a percent
  Rounding rounding;
  // Empty when the change must be refused: 90910 cents plus 10 % is 100001, above the highest
  // price of 99999.
  std::optional<std::int64_t> expected;
};

class PriceRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(PriceRounding, GivesTheExactRoundedPrice) {
  EXPECT_EQ(ChangedPrice(GetParam().cents, GetParam().percent, GetParam().rounding), GetParam().expected);
}

// The last row shows why the cent comes first: 99900 plus 0.05 % is 99949.95, which is 99950 to
// the cent, and the next price ending in nine is 99959. Dropping the fraction would leave 99949,
// which ends in nine already. The lambda makes each name part of a test's name, so names must be
// unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(Prices, PriceRounding,
                         ::testing::Values(
                             // 2.50 + 3.5 % = 2.5875: half up to the cent first.
                             RoundingCase{"CentRoundsUp", 250, 350, Rounding::kCent, 259},
                             RoundingCase{"CentTieGoesUp", 250, 10, Rounding::kCent, 250},     // 250.25 cents
                             RoundingCase{"CentExactTieUp", 150, 1, Rounding::kCent, 150},     // 150.015 cents
                             RoundingCase{"CentHalfExactlyUp", 50, 100, Rounding::kCent, 51},  // 50.5 cents
                             RoundingCase{"FiveCentsDown", 250, 350, Rounding::kFiveCents, 260},
                             RoundingCase{"FiveCentsNearestBelow", 1000, 120, Rounding::kFiveCents, 1010},  // 10.12
                             RoundingCase{"FiveCentsNearestAbove", 1000, 130, Rounding::kFiveCents, 1015},  // 10.13
                             RoundingCase{"TenCentsTieGoesUp", 1000, 50, Rounding::kTenCents, 1010},        // 10.05
                             RoundingCase{"TenCentsBelowTieDown", 1000, 40, Rounding::kTenCents, 1000},     // 10.04
                             RoundingCase{"NineUpToNextNine", 1000, 120, Rounding::kEndingInNine, 1019},    // 10.12
                             RoundingCase{"NineStaysAtNine", 1000, 190, Rounding::kEndingInNine, 1019},     // 10.19
                             RoundingCase{"NineFromZeroEnding", 1000, 200, Rounding::kEndingInNine, 1029},  // 10.20
                             RoundingCase{"NegativePercent", 1000, -700, Rounding::kCent, 930},
                             RoundingCase{"NegativeWithDecimals", 999, -350, Rounding::kCent, 964},  // 9.64035
                             RoundingCase{"NegativeTenCents", 999, -350, Rounding::kTenCents, 960},
                             RoundingCase{"MinusHundredGivesZero", 999, -10000, Rounding::kCent, 0},
                             RoundingCase{"BelowZeroRefused", 999, -10001, Rounding::kCent, std::nullopt},
                             RoundingCase{"UpToTheLimit", 90908, 1000, Rounding::kCent, 99999},  // 999.988
                             RoundingCase{"AboveTheLimitRefused", 90910, 1000, Rounding::kCent, std::nullopt},
                             RoundingCase{"RoundingPastTheLimitRefused", 90905, 1000, Rounding::kTenCents,
                                          std::nullopt},  // 999.96 -> 1000.00
                             RoundingCase{"NineBelowTheLimit", 99900, 5, Rounding::kEndingInNine, 99959}),
                         [](const ::testing::TestParamInfo<RoundingCase>& info) { return info.param.name; });

struct PercentCase {
  const char* name;
  const char* text;
  // In hundredths of a percent; empty when the text must be refused.
  std::optional<std::int32_t> expected;
};

class PercentText : public ::testing::TestWithParam<PercentCase> {};

TEST_P(PercentText, ReadsTheGermanWay) { EXPECT_EQ(prices::ParsePercent(GetParam().text), GetParam().expected); }

// One decimal counts as tenths, so "+3,5" is 350 and not 305. A third decimal is refused, not
// rounded away.
INSTANTIATE_TEST_SUITE_P(
    Prices, PercentText,
    ::testing::Values(PercentCase{"PlusWithComma", "+3,5", 350}, PercentCase{"Minus", "-7", -700},
                      PercentCase{"TwoDecimalsWithPoint", "12.25", 1225}, PercentCase{"Blanks", " -0,05  ", -5},
                      PercentCase{"ThreeDecimals", "3,125", std::nullopt},
                      PercentCase{"FourDigits", "1000", std::nullopt}, PercentCase{"Letters", "3a", std::nullopt},
                      PercentCase{"SignAlone", "+", std::nullopt}, PercentCase{"TwoSigns", "+-3", std::nullopt}),
    [](const ::testing::TestParamInfo<PercentCase>& info) { return info.param.name; });

TEST(Prices, CentsOfAStoredPriceAreExact) {
  EXPECT_EQ(prices::CentsOf(2.8), 280);
  // In double arithmetic 0.29 * 100 is 28.999999999999996, so cutting off the fraction would give
  // 28. The nearest cent is wanted.
  EXPECT_EQ(prices::CentsOf(0.29), 29);
  EXPECT_EQ(prices::CentsOf(999.99), 99999);
}

}  // namespace
