#pragma once

#include <memory>

#include "platform/printer_port.h"
#include "platform/printers/printer_destination.h"

namespace platform {

// The printers that need the print libraries: the CUPS queues (libcups) and
// the PDF files (cairo and pango). The program reaches them through its
// printer module (printer_module.h), which holds this code; the spool file
// converter and the tests link it.

// The printer of a kCups, kCupsRaw, kCupsPdf or kPdf destination. Throws
// std::invalid_argument for any other kind.
std::unique_ptr<PrinterPort> OpenLibraryPrinter(const PrinterDestination& destination);

}  // namespace platform
