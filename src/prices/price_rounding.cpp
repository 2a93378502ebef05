#include "prices/price_rounding.h"

namespace prices {

namespace {

constexpr std::int64_t kWholePercent = 10000;  // 100 % in hundredths of a percent
constexpr std::size_t kPercentIntegerDigits = 3;
constexpr std::size_t kPercentDecimals = 2;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits' value, scaled to `places` decimal places by appending zeros;
// nothing when a character is not a digit or there are more than `places`.
std::optional<std::int32_t> DigitsValue(std::string_view digits, std::size_t maxDigits, std::size_t places) {
  if (digits.size() > maxDigits) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  for (std::size_t i = digits.size(); i < places; ++i) value *= 10;
  return value;
}

// Rounds to the nearest multiple of step, a tie up. Pre: cents >= 0.
std::int64_t ToNearest(std::int64_t cents, std::int64_t step) { return (cents + step / 2) / step * step; }

// Up to the next price at or above cents whose last digit is 9.
std::int64_t UpToEndingInNine(std::int64_t cents) { return cents + (19 - cents % 10) % 10; }

std::int64_t Rounded(std::int64_t cents, Rounding rounding) {
  switch (rounding) {
    case Rounding::kCent:
      return cents;
    case Rounding::kFiveCents:
      return ToNearest(cents, 5);
    case Rounding::kTenCents:
      return ToNearest(cents, 10);
    case Rounding::kEndingInNine:
      return UpToEndingInNine(cents);
  }
  return cents;
}

}  // namespace

std::int64_t CentsOf(double price) { return static_cast<std::int64_t>(price * 100.0 + 0.5); }

std::optional<std::int32_t> ParsePercent(std::string_view text) {
  text = Trimmed(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find_first_of(",.");
  const std::string_view integer = text.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (integer.empty() && decimals.empty()) return std::nullopt;
  const auto whole = DigitsValue(integer, kPercentIntegerDigits, 0);
  const auto hundredths = DigitsValue(decimals, kPercentDecimals, kPercentDecimals);
  if (!whole || !hundredths) return std::nullopt;
  const std::int32_t value = *whole * 100 + *hundredths;
  return negative ? -value : value;
}

std::optional<std::int64_t> ChangedPrice(std::int64_t priceCents, std::int32_t percentHundredths, Rounding rounding) {
  const std::int64_t scaled = priceCents * (kWholePercent + percentHundredths);
  if (scaled < 0) return std::nullopt;
  const std::int64_t cents = Rounded((scaled + kWholePercent / 2) / kWholePercent, rounding);
  if (cents > kLargestPriceCents) return std::nullopt;
  return cents;
}

}  // namespace prices
