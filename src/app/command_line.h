#pragma once

#include <string_view>

#include "platform/text_console.h"

namespace app {

// The banner that answers any command-line parameter but --help and
// --version, written at the cursor.
void WriteBanner(platform::TextConsole& console);

// The answers to --help and --version, for standard output.
std::string_view Usage();
std::string_view VersionLine();

}  // namespace app
