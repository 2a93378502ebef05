#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "host_printers/printer_destination.h"
#include "pc/printer_port.h"

namespace host_printers {

// What the printer's reason says when the module is not where the program
// looks for it, and when it is there but cannot be loaded (a library behind
// it is missing, or it is of another build).
inline constexpr std::string_view kPrinterModuleMissing = "Druckmodul fehlt: tafelino-printers.so";
inline constexpr std::string_view kPrinterModuleUnusable = "Druckmodul unbrauchbar: tafelino-printers.so";
static_assert(kPrinterModuleMissing.size() <= pc::kFailureReasonWidth);
static_assert(kPrinterModuleUnusable.size() <= pc::kFailureReasonWidth);

// Where the program looks for its printer module, in order: beside its
// executable (as the build tree has them), then in the installation's
// module directory, TAFELINO_PRINTER_MODULE_DIRECTORY from the executable's
// directory.
std::vector<std::filesystem::path> PrinterModulePaths();

// The printer of a destination of the print libraries (a CUPS queue, PDF
// files), from the printer module at the first of the paths that holds it.
// The module is loaded when the printer is first asked for its status or
// given bytes or a PDF document; until then the port only stands in for it:
// it holds nothing, ends every printout, feeds no paper. A module that
// cannot be found or loaded leaves the stand-in: its status is 144, so that
// the printout begins, and its first byte is refused with the reason
// (kPrinterModuleMissing or kPrinterModuleUnusable), which the abandoned
// printout's message shows; a PDF document is refused with it as well.
// Every later status query, byte or document looks again, so that a module
// installed meanwhile is found.
std::unique_ptr<pc::PrinterPort> OpenModulePrinterFrom(const PrinterDestination& destination,
                                                       std::vector<std::filesystem::path> modulePaths);

// The same with the program's own module paths.
std::unique_ptr<pc::PrinterPort> OpenModulePrinter(const PrinterDestination& destination);

}  // namespace host_printers
