#pragma once

#include <cstdint>
#include <string_view>

namespace prices {

// The changeover from the Deutsche Mark to the euro by the legal rule: the
// rate 1 EUR = 1.95583 DEM, six significant figures, neither rounded nor
// inverted; an amount in DM is divided by it and the result rounded to the
// nearest cent, an exact half away from zero. Worked in whole cents, so
// that no binary fraction decides a rounding.
inline constexpr std::int64_t kRateHundredThousandths = 195583;  // DEM per EUR, times 100000
// The rate as the German texts write it.
inline constexpr std::string_view kRateText = "1,95583";

// numerator / denominator rounded to the nearest integer, an exact half
// away from zero. Pre: denominator > 0, and 2 * |numerator| + denominator
// fits.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator);

// An amount in DM cents as euro cents.
std::int64_t EuroCentsOfMarkCents(std::int64_t markCents);

// A price of the tables (two decimals) in DM as the price in EUR, taken to
// its nearest cent first. A price of 0 stays 0.
double EuroPriceOfMarkPrice(double markPrice);

}  // namespace prices
