/*
 * Opens the CUPS or PDF printer for a parsed destination; the three CUPS kinds differ only in the
 * job format handed on.
 */
#include "host_printers/module/module_contents.h"

#include <stdexcept>

#include "host_printers/cups/cups_printer.h"
#include "host_printers/pdf/pdf_printer.h"

namespace host_printers {

std::unique_ptr<pc::PrinterPort> OpenLibraryPrinter(const PrinterDestination& destination) {
  using Kind = PrinterDestination::Kind;
  switch (destination.kind) {
    case Kind::kCups:
      return OpenCupsPrinter(destination.target, CupsJobFormat::kByQueue);
    case Kind::kCupsRaw:
      return OpenCupsPrinter(destination.target, CupsJobFormat::kRaw);
    case Kind::kCupsPdf:
      return OpenCupsPrinter(destination.target, CupsJobFormat::kPdf);
    case Kind::kPdf:
      return OpenPdfPrinter(destination.target);
    // OpenDestination opens these two kinds itself; here they leave the switch and end in the
    // throw, never in a null printer.
    case Kind::kTcp:
    case Kind::kDevice:
      break;
  }
  throw std::invalid_argument("no printer of the print libraries: " + destination.target);
}

}  // namespace host_printers
