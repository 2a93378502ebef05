/*
 * Rewrites the text of FixedDecimal in German notation; the rounding is done there, before the
 * digits are grouped.
 */
#include "base/price_text.h"

#include "base/cp437.h"
#include "base/decimal_text.h"

namespace base {

namespace {

constexpr std::string_view kEuroSign = "\u20ac";

}  // namespace

std::string GermanPriceUtf8(double price, std::string_view currency) {
  // -0 is no amount below zero.
  const std::string plain = FixedDecimal(price == 0.0 ? 0.0 : price, 2);  // "-1234.50"
  const bool negative = plain.starts_with('-');
  const std::size_t point = plain.find('.');
  // Without its sign, which would count as a digit: "-123" would become "-.123".
  const std::string whole = plain.substr(negative ? 1 : 0, point - (negative ? 1 : 0));
  std::string text = negative ? "-" : "";
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A point goes in where a multiple of three digits is left: in "1234" at i = 1.
    if (i > 0 && (whole.size() - i) % 3 == 0) text += '.';
    text += whole[i];
  }
  text += ',';
  text += point == std::string::npos ? "00" : plain.substr(point + 1);
  text += ' ';
  text += currency == "EUR" ? std::string(kEuroSign) : Cp437ToUtf8(currency);
  return text;
}

}  // namespace base
