#include "printing/printer_parameters.h"

namespace printing {

void PrinterParametersScreen(app::ProgramContext& /*program*/) {}

void PrintPrinterProtocol(app::ProgramContext& /*program*/) {}

}  // namespace printing
