#pragma once

#include "program/program_context.h"

namespace printing {

// The printer name and the control sequences, over the settings screen
// (F2 there). On return the settings screen is as it was and lastKey is 0.
void PrinterParametersScreen(program::ProgramContext& program);

// The settings protocol with the printer test. Pre: PrinterReady returned
// true.
void PrintPrinterProtocol(program::ProgramContext& program);

}  // namespace printing
