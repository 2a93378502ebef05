#pragma once

#include <string_view>

namespace store {

// The data files of a data directory.
inline constexpr std::string_view kHeaderFileName = "speisen1.dat";
inline constexpr std::string_view kItemTextFileName = "speisen2.dat";
inline constexpr std::string_view kCardContentFileName = "speisen3.dat";
inline constexpr std::string_view kSettingsFileName = "tafelino.set";
inline constexpr std::string_view kPrinterFileName = "tafelino.dru";

}  // namespace store
