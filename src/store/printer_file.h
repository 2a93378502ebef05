#pragma once

#include <string>
#include <string_view>

#include "store/tables.h"

namespace store {

// The printer file: the printer name, then the 66 control-code bytes, one
// number line each, rows 1..11 and within a row bytes 1..6.
std::string FormatPrinterFile(const PrinterProfile& printer);
// Each byte keeps the low 8 bits of its line. Throws RunTimeError.
void ParsePrinterFile(std::string_view bytes, PrinterProfile& printer);

}  // namespace store
