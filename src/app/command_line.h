#pragma once

#include <string_view>

#include "pc/text_console.h"

namespace app {

// The banner that answers any command-line parameter but --help and
// --version, written at the cursor.
void WriteBanner(pc::TextConsole& console);

// The answer to --help, for standard output.
std::string_view Usage();

}  // namespace app
