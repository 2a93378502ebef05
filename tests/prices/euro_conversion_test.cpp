// The changeover's rule in whole cents: the rate 1.95583 divided into the DM
// amount, rounded to the nearest cent, an exact half away from zero.
#include "prices/euro_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct QuotientCase {
  const char* name;
  std::int64_t numerator;
  std::int64_t denominator;
  std::int64_t rounded;
};

class RoundedQuotient : public testing::TestWithParam<QuotientCase> {};

TEST_P(RoundedQuotient, RoundsAnExactHalfAwayFromZero) {
  EXPECT_EQ(prices::RoundedQuotient(GetParam().numerator, GetParam().denominator), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundedQuotient,
                         testing::Values(QuotientCase{"HalfUp", 5, 2, 3}, QuotientCase{"OddHalfUp", 7, 2, 4},
                                         QuotientCase{"JustBelowHalf", 49, 100, 0}, QuotientCase{"Half", 50, 100, 1},
                                         QuotientCase{"NegativeHalf", -5, 2, -3},
                                         QuotientCase{"NegativeBelowHalf", -49, 100, 0}, QuotientCase{"Zero", 0, 7, 0},
                                         QuotientCase{"Exact", 21, 7, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AmountCase {
  const char* name;
  std::int64_t markCents;
  std::int64_t euroCents;
};

class EuroCents : public testing::TestWithParam<AmountCase> {};

// An exact half cannot arise from whole DM cents (the rate's 195583 is odd
// and shares no factor with 100000); the amounts nearest to one, just below
// and just above, must fall to their own side.
TEST_P(EuroCents, OfMarkCents) {
  EXPECT_EQ(prices::EuroCentsOfMarkCents(GetParam().markCents), GetParam().euroCents);
  EXPECT_EQ(prices::EuroCentsOfMarkCents(-GetParam().markCents), -GetParam().euroCents);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, EuroCents,
    testing::Values(AmountCase{"Zero", 0, 0}, AmountCase{"OneCent", 1, 1}, AmountCase{"TwoCents", 2, 1},
                    AmountCase{"ThreeCents", 3, 2}, AmountCase{"SixtyMark", 6000, 3068},
                    AmountCase{"TheRate", 195583, 100000}, AmountCase{"Largest", 99999, 51129},
                    AmountCase{"NearestBelowHalf", 75541, 38623}, AmountCase{"SecondBelowHalf", 31040, 15870},
                    AmountCase{"NearestAboveHalf", 13461, 6883}, AmountCase{"SecondAboveHalf", 57962, 29636}),
    [](const auto& info) { return std::string(info.param.name); });

struct PriceCase {
  const char* name;
  double mark;
  double euro;
};

class EuroPrice : public testing::TestWithParam<PriceCase> {};

// 999.99 / 1.95583 = 511.2868..., so 511.29. A price of the tables is a
// double near its two decimals: 999.99 is a
// little below or above 99999 cents, and must count as them.
TEST_P(EuroPrice, OfMarkPrice) { EXPECT_EQ(prices::EuroPriceOfMarkPrice(GetParam().mark), GetParam().euro); }

INSTANTIATE_TEST_SUITE_P(Prices, EuroPrice,
                         testing::Values(PriceCase{"Zero", 0.0, 0.0}, PriceCase{"SixtyMark", 60.0, 30.68},
                                         PriceCase{"Largest", 999.99, 511.29}, PriceCase{"Soup", 4.5, 2.30},
                                         PriceCase{"AboveHalf", 134.61, 68.83}, PriceCase{"BelowHalf", 755.41, 386.23},
                                         PriceCase{"Negative", -60.0, -30.68}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
