#include "environment/currency_setting.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/cp437.h"

namespace environment {

namespace {

constexpr const char* kVariable = "TAFELINO_CURRENCY";

// The value is never repeated: it may hold bytes that a terminal takes for
// commands.
[[noreturn]] void Refuse(std::string_view whatIsWrong) {
  throw std::invalid_argument(std::string(kVariable) + ": " + std::string(whatIsWrong));
}

std::string ExpectedLength() { return "expected 1 to " + std::to_string(kMaxCurrencyLength) + " characters"; }

// The bytes below 20h and 7Fh: control codes in UTF-8 as in ASCII, and to
// the printer also where the screen shows them as glyphs.
void RefuseControlBytes(std::string_view text) {
  const bool control = std::ranges::any_of(text, [](char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x20 || value == 0x7F;
  });
  if (control) Refuse("control character, expected printable characters");
}

}  // namespace

std::string ParseCurrency(std::optional<std::string_view> setting) {
  if (!setting) return std::string(kDefaultCurrency);
  if (setting->empty()) Refuse("empty, " + ExpectedLength());
  RefuseControlBytes(*setting);
  std::string currency;
  try {
    currency = base::Utf8ToCp437(*setting);
  } catch (const std::invalid_argument& error) {
    Refuse(error.what());
  }
  RefuseControlBytes(currency);
  if (currency.size() > kMaxCurrencyLength) {
    Refuse(std::to_string(currency.size()) + " characters, " + ExpectedLength());
  }
  return currency;
}

std::optional<std::string> CurrencyFromEnvironment() {
  const char* configured = std::getenv(kVariable);
  if (configured == nullptr) return std::nullopt;
  return ParseCurrency(std::string_view(configured));
}

}  // namespace environment
