#include "prices/euro_conversion.h"

namespace prices {

namespace {

constexpr std::int64_t kCentsPerUnit = 100;
constexpr std::int64_t kRateScale = 100000;
// Far beyond any price the item screen takes (999.99), and within what the
// cents times the rate's scale hold.
constexpr double kLargestExactPrice = 1e9;

}  // namespace

std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t magnitude = numerator < 0 ? -numerator : numerator;
  const std::int64_t rounded = (2 * magnitude + denominator) / (2 * denominator);
  return numerator < 0 ? -rounded : rounded;
}

std::int64_t EuroCentsOfMarkCents(std::int64_t markCents) {
  return RoundedQuotient(markCents * kRateScale, kRateHundredThousandths);
}

// Rounded by hand: std::llround would bring libm into the program.
double EuroPriceOfMarkPrice(double markPrice) {
  if (!(markPrice > -kLargestExactPrice && markPrice < kLargestExactPrice)) {
    // What only a damaged file holds is converted all the same, if not to
    // the cent.
    return markPrice / (static_cast<double>(kRateHundredThousandths) / kRateScale);
  }
  const double scaled = markPrice * kCentsPerUnit;
  const auto markCents = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
  return static_cast<double>(EuroCentsOfMarkCents(markCents)) / kCentsPerUnit;
}

}  // namespace prices
