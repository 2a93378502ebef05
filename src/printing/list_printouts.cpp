#include "printing/list_printouts.h"

namespace printing {

void ListPrintMenu(app::ProgramContext& /*program*/) {}

}  // namespace printing
