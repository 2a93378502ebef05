/*
 * Writes a printer profile as text lines and reads it back; both loops walk the rows alike, as
 * only the order of the lines tells which byte is which.
 */
#include "store/printer_file.h"

#include "store/data_file_names.h"
#include "store/line_reader.h"
#include "store/line_writer.h"

namespace store {

std::string FormatPrinterFile(const PrinterProfile& printer) {
  LineWriter out;
  out.TextLine(printer.printerName.View());
  for (const ControlCodeRow& row : printer.controlCodes) {
    for (const std::uint8_t byte : row) out.NumberLine(byte);
  }
  return out.Take();
}

void ParsePrinterFile(std::string_view bytes, PrinterProfile& printer) {
  LineReader in(bytes, std::string(kPrinterFileName));
  // Filled aside, so a line that throws leaves the caller's profile as it was.
  PrinterProfile read;
  in.TextLine(read.printerName);
  for (ControlCodeRow& row : read.controlCodes) {
    for (std::uint8_t& byte : row) byte = static_cast<std::uint8_t>(in.NumberLine());
  }
  printer = std::move(read);
}

}  // namespace store
