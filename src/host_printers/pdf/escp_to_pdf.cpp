/*
 * Passes each page the interpreter completes straight to the renderer; Finish ends the interpreter
 * first, because that can still add a page.
 */
#include "host_printers/pdf/escp_to_pdf.h"

#include <utility>

namespace host_printers::pdf {

EscpToPdf::EscpToPdf(PdfRenderer::ByteSink sink, std::string title)
    : renderer_(std::move(sink), std::move(title)),
      interpreter_([this](PrintedPage&& page) { renderer_.AddPage(page); }) {}

int EscpToPdf::Finish() {
  interpreter_.Finish();
  renderer_.Finish();
  return renderer_.Pages();
}

}  // namespace host_printers::pdf
