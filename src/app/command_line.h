#pragma once

#include <string_view>

#include "platform/text_console.h"

namespace app {

// The banner that answers any command-line parameter but --help and
// --version, written at the cursor.
void WriteBanner(platform::TextConsole& console);

// The answer to --help, for standard output.
std::string_view Usage();

}  // namespace app
