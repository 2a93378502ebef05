// The printer module's entry, found by the program under its name
// (kPrinterModuleEntry); the only symbol the module exports.
#include "host_printers/module/module_contents.h"
#include "host_printers/module/module_interface.h"

extern "C" __attribute__((visibility("default"))) const host_printers::PrinterModule tafelino_printer_module = {
    host_printers::PrinterModule::kVersion, &host_printers::OpenLibraryPrinter};
