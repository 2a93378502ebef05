#pragma once

#include "platform/text_console.h"

namespace app {

// The banner that answers any command-line parameter, written at the cursor.
void WriteBanner(platform::TextConsole& console);

}  // namespace app
