#pragma once

#include "screen_base/program_context.h"

namespace printouts {

// The printer name and the control sequences, over the settings screen
// (F2 there). On return the settings screen is as it was and lastKey is 0.
void PrinterParametersScreen(screen_base::ProgramContext& context);

// The settings protocol with the printer test. Pre: PrinterReady returned
// true.
void PrintPrinterProtocol(screen_base::ProgramContext& context);

}  // namespace printouts
