#pragma once

#include <memory>
#include <string_view>

#include "host_printers/printer_destination.h"
#include "pc/printer_port.h"

namespace host_printers {

// The printer module: the printers of the print libraries
// (module_contents.h) as a shared library that the program loads when one
// of them is first needed, so that a start loads neither libcups nor cairo
// and pango and what stands behind them. It is found by its file name and
// gives its entry under kPrinterModuleEntry. The program and the module
// pass C++ objects to each other and are built together: kVersion is raised
// whenever what they share changes (this entry, PrinterPort,
// PrinterDestination), so that a module of another build is refused.
inline constexpr std::string_view kPrinterModuleFile = "tafelino-printers.so";
inline constexpr const char* kPrinterModuleEntry = "tafelino_printer_module";

struct PrinterModule {
  static constexpr int kVersion = 3;

  int version;
  std::unique_ptr<pc::PrinterPort> (*open)(const PrinterDestination& destination);
};

}  // namespace host_printers
