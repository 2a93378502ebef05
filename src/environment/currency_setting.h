#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace environment {

// The currency written beside the prices of the printouts and the change
// log, as the setting TAFELINO_CURRENCY names it.
inline constexpr std::string_view kDefaultCurrency = "DM";
inline constexpr std::size_t kMaxCurrencyLength = 3;

// The CP437 text of a setting given in UTF-8: 1 to kMaxCurrencyLength
// characters of code page 437 that the printer prints (no control codes);
// unset (std::nullopt) means kDefaultCurrency. Throws std::invalid_argument,
// with a text for the user that names the variable, for a setting that is
// empty, too long, not UTF-8, outside code page 437 or holds a control
// character.
std::string ParseCurrency(std::optional<std::string_view> setting);

// ParseCurrency of the environment's TAFELINO_CURRENCY when it is set;
// nothing when it is unset, so that a data set with a currency of its own
// can tell an unset variable from one that names DM.
std::optional<std::string> CurrencyFromEnvironment();

}  // namespace environment
