#pragma once

// Printer bytes written out by hand for the golden printout tests: the
// control sequences of the first-run printer profile and small pieces of
// text.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "support/screen_text.h"

namespace printer_bytes {

using testing_support::Blanks;
using testing_support::Cp;

inline std::string Sequence(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
  return {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
}

inline const std::string kFormFeed = Sequence(12, 0, 0);
inline const std::string kLineFeed = Sequence(10, 0, 0);
inline const std::string kBoldOn = Sequence(27, 69, 0);
inline const std::string kBoldOff = Sequence(27, 70, 0);
inline const std::string kCondensedOn = Sequence(15, 0, 0);
inline const std::string kCondensedOff = Sequence(18, 0, 0);
inline const std::string kWideOn = Sequence(27, 87, 1);
inline const std::string kWideOff = Sequence(27, 87, 0);
inline const std::string kHighOn = Sequence(27, 119, 1);
inline const std::string kHighOff = Sequence(27, 119, 0);
inline const std::string kItalicOn = Sequence(27, 52, 0);
inline const std::string kItalicOff = Sequence(27, 53, 0);
inline const std::string kUnderlineOn = Sequence(27, 45, 1);
inline const std::string kUnderlineOff = Sequence(27, 45, 0);
inline std::string SpacingOn(std::uint8_t amount) { return Sequence(27, 32, amount); }
inline const std::string kSpacingOff = Sequence(27, 32, 0);
inline const std::string kNuls = Sequence(0, 0, 0);

inline const std::string kCrLf = "\r\n";
// The plain form feed byte and its line end that end a list page.
inline const std::string kPageEnd = "\f\r\n";

inline std::string Lines(int count) {
  std::string ends;
  for (int i = 0; i < count; ++i) ends += kCrLf;
  return ends;
}
inline std::string Dots(int count) { return std::string(static_cast<std::size_t>(count), '.'); }

}  // namespace printer_bytes
