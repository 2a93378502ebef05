#pragma once

#include <filesystem>
#include <memory>

#include "pc/printer_port.h"

namespace host_printers {

// The printer of TAFELINO_PRINTER=pdf:DIRECTORY: each printout becomes a PDF
// file "ausdruck-NNNN.pdf" in the directory, titled as the printout is
// named, numbered on from the highest number there, never over an existing
// file, and written whole or not at all. Only names whose number is plain
// decimal digits from 1 to 999999999 count; once that last number is taken,
// the lowest free one is next. The bytes are gathered until the printout
// ends and rendered then; a printout without bytes, or with nothing
// printed, leaves no file. A printout that cannot be rendered for want of
// the fonts says so in its FailureReason.
// Status: 144 while the directory exists and can be written, else 48 with
// the reason naming the directory that is missing, no directory or
// write-protected (nothing is created). It takes every page at once, as a
// spool file does.
std::unique_ptr<pc::PrinterPort> OpenPdfPrinter(const std::filesystem::path& directory);

}  // namespace host_printers
