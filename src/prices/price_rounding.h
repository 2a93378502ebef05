#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace prices {

// The roundings of a price change by percent, by the digit the user types:
// to the cent; to the nearest 5 or 10 cents, a tie (5 cents of 10) up; up
// to the next price at or above that ends in 9 cents (",x9").
enum class Rounding : std::uint8_t { kCent = 1, kFiveCents = 2, kTenCents = 3, kEndingInNine = 4 };

// The largest price the item form's field holds, 999.99, in cents.
inline constexpr std::int64_t kLargestPriceCents = 99999;

// A price in whole cents; pre: the price is not negative.
std::int64_t CentsOf(double price);

// A percentage typed the German way, in hundredths of a percent: an
// optional sign, up to three digits, then "," or "." and up to two
// decimals ("+3,5" gives 350, "-7" gives -700). Blanks around it are
// allowed; anything else gives nothing.
std::optional<std::int32_t> ParsePercent(std::string_view text);

// priceCents changed by percentHundredths and rounded: half up to the cent
// first, then by the rounding. Nothing when the result would leave the
// field (below 0 or above kLargestPriceCents).
std::optional<std::int64_t> ChangedPrice(std::int64_t priceCents, std::int32_t percentHundredths, Rounding rounding);

}  // namespace prices
