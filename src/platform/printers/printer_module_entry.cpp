// The printer module's entry, found by the program under its name
// (kPrinterModuleEntry); the only symbol the module exports.
#include "platform/printers/library_printers.h"
#include "platform/printers/printer_module.h"

extern "C" __attribute__((visibility("default"))) const platform::PrinterModule tafelino_printer_module = {
    platform::PrinterModule::kVersion, &platform::OpenLibraryPrinter};
