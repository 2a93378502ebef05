#pragma once

#include <string>
#include <string_view>

#include "host_printers/pdf/escp_interpreter.h"
#include "host_printers/pdf/pdf_renderer.h"

namespace host_printers::pdf {

// ESC/P bytes to a PDF: each page is drawn as soon as the bytes have
// completed it, so that a spool file of any length needs the memory of one
// page. Throws std::runtime_error as PdfRenderer does.
class EscpToPdf {
 public:
  // title: UTF-8, the PDF's title.
  explicit EscpToPdf(PdfRenderer::ByteSink sink, std::string title = std::string(kUntitled));

  void Feed(std::string_view bytes) { interpreter_.Feed(bytes); }
  // Completes the PDF and returns its number of pages; 0 when nothing was
  // printed, and then nothing has been written.
  int Finish();

 private:
  PdfRenderer renderer_;
  EscpInterpreter interpreter_;
};

}  // namespace host_printers::pdf
