#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace store {

// The currency file "tafelino.cur": one line, the currency's text as the
// printouts write it beside the prices (CP437, 1 to 3 characters, no control
// character), such as "EUR". A data set holds it from its changeover to the
// euro on; without it the data set is in the configured currency.
inline constexpr std::size_t kMaxCurrencyFileText = 3;

std::string FormatCurrencyFile(std::string_view currency);
// The currency of the file's first line. Throws RunTimeError: a file without
// a line (100), a line that is empty, longer than 3 characters or holds a
// control character (201).
std::string ParseCurrencyFile(std::string_view bytes);

}  // namespace store
