#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host_printers/pdf/printed_page.h"
#include "pc/printer_port.h"

namespace host_printers::pdf {

// The Debian package that brings the faces the renderer draws with.
inline constexpr std::string_view kFontPackage = "fonts-dejavu-core";

// The title of a PDF whose printout has none.
inline constexpr std::string_view kUntitled = "Ausdruck";

// Thrown when fontconfig has no face of the family the renderer needs; the
// text names the face and the package.
class MissingFont : public std::runtime_error {
 public:
  explicit MissingFont(const std::string& face);
};

// What a printer that renders its printouts tells the user when this
// failed for want of the fonts (PrinterPort::FailureReason).
inline constexpr std::string_view kMissingFontReason = "PDF nicht erstellt: fonts-dejavu-core fehlt";
static_assert(kMissingFontReason.size() <= pc::kFailureReasonWidth);

// Draws printed pages as A4 pages of a PDF, with real text (it can be
// searched and copied) in DejaVu Sans Mono and its Bold, Oblique and Bold
// Oblique faces. The 8 by 11 inch area the printer prints on sits in the
// middle of the sheet. Each character is drawn at its own place, scaled
// across to its cell (condensed, double width); a double-height character
// is stretched upwards from the line's baseline into the line above, as the
// printer does, which leaves the baseline and the line spacing alone. An
// underline runs under the cell and the extra space after it.
// A word with extra space between its characters (ESC SP) is given its
// text as a whole, so that a reader finds the word and not its letters.
// The PDF goes to the sink piece by piece as the pages are added; its
// title is the printout's.
// Throws MissingFont when the fonts are missing, std::runtime_error when
// the sink refused bytes.
class PdfRenderer {
 public:
  // False when the bytes could not be taken.
  using ByteSink = std::function<bool(std::string_view bytes)>;

  // title: UTF-8.
  explicit PdfRenderer(ByteSink sink, std::string title = std::string(kUntitled));
  ~PdfRenderer();
  PdfRenderer(const PdfRenderer&) = delete;
  PdfRenderer& operator=(const PdfRenderer&) = delete;

  void AddPage(const PrintedPage& page);
  // Completes the PDF; without a page nothing has been written at all.
  void Finish();
  int Pages() const;

 private:
  struct Document;
  std::unique_ptr<Document> document_;
};

}  // namespace host_printers::pdf
