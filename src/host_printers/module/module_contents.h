#pragma once

#include <memory>

#include "host_printers/printer_destination.h"
#include "pc/printer_port.h"

namespace host_printers {

// The printers that need the print libraries: the CUPS queues (libcups) and
// the PDF files (cairo and pango). The program reaches them through its
// printer module (module_interface.h), which holds this code; the spool file
// converter and the tests link it.

// The printer of a kCups, kCupsRaw, kCupsPdf or kPdf destination. Throws
// std::invalid_argument for any other kind.
std::unique_ptr<pc::PrinterPort> OpenLibraryPrinter(const PrinterDestination& destination);

}  // namespace host_printers
