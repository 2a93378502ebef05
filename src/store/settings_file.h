#pragma once

#include <string>
#include <string_view>

#include "store/tables.h"

namespace store {

// The settings file: settings 1..20, one number line each.
std::string FormatSettingsFile(const ProgramSettings& settings);
// Each setting keeps the low 8 bits of its line. Throws RunTimeError.
void ParseSettingsFile(std::string_view bytes, ProgramSettings& settings);

}  // namespace store
