#include "store/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace store {

namespace {

constexpr int kMantissaDecimals = 10;

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Removes a leading sign; tells whether it was "-".
bool TakeSign(std::string_view& text) {
  if (text.empty() || (text.front() != '-' && text.front() != '+')) return false;
  const bool negative = text.front() == '-';
  text.remove_prefix(1);
  return negative;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one point and at least one digit, then an optional
// exponent: from_chars alone would also take "inf", "nan" and hex forms.
bool IsUnsignedDecimal(std::string_view text) {
  std::size_t i = 0;
  int digits = 0;
  bool point = false;
  for (; i < text.size() && (IsDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
    if (text[i] == '.') {
      point = true;
    } else {
      ++digits;
    }
  }
  if (digits == 0) return false;
  if (i == text.size()) return true;
  if (text[i] != 'E' && text[i] != 'e') return false;
  std::string_view exponent = text.substr(i + 1);
  TakeSign(exponent);
  for (const char c : exponent) {
    if (!IsDigit(c)) return false;
  }
  return !exponent.empty();
}

template <typename T>
std::optional<T> FromChars(std::string_view text) {
  T value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  text = TrimBlanks(text);
  std::string_view digits = text;
  TakeSign(digits);
  if (digits.empty() || !IsDigit(digits.front())) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);
  return FromChars<std::int64_t>(text);
}

std::optional<double> ParseDecimal(std::string_view text) {
  text = TrimBlanks(text);
  const bool negative = TakeSign(text);
  if (!IsUnsignedDecimal(text)) return std::nullopt;
  const auto value = FromChars<double>(text);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

std::string FormatPrice(double price) {
  std::array<char, 32> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(price),
                                    std::chars_format::scientific, kMantissaDecimals);
  std::string line(1, std::signbit(price) ? '-' : ' ');
  line.append(digits.data(), result.ptr);
  for (char& c : line) {
    if (c == 'e') c = 'E';
  }
  return line;
}

}  // namespace store
