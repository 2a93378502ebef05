/*
 * Collects a PDF in memory and writes it out at the end. Cairo passes its output to Append, which
 * adds it to bytes_; Save finishes the surface and hands the bytes to ReplaceFiles. The order is
 * to draw, call EndPage for each page, then Save once.
 */
#include "typesetting/typeset_document.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "base/atomic_replace.h"

namespace typesetting {

TypesetDocument::TypesetDocument(PageSize size, const std::string& title)
    : size_(size),
      surface_(cairo_pdf_surface_create_for_stream(&TypesetDocument::Append, this, size.width, size.height)) {
  cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, "tafelino");
  cr_.reset(cairo_create(surface_.get()));
  pango_.reset(pango_cairo_create_context(cr_.get()));
  Check();
}

cairo_status_t TypesetDocument::Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<TypesetDocument*>(closure)->bytes_.append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Cairo's errors stick to the context or the surface, so one check after a page catches a failure
// in any drawing call before it.
void TypesetDocument::Check() const {
  cairo_status_t status = cairo_status(cr_.get());
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("PDF not drawn: ") + cairo_status_to_string(status));
  }
}

void TypesetDocument::EndPage() {
  cairo_show_page(cr_.get());
  Check();
}

void TypesetDocument::Save(const std::string& path) {
  // Finishing writes the rest of the PDF through Append; before this bytes_ is incomplete.
  cairo_surface_finish(surface_.get());
  Check();
  const std::filesystem::path file(path);
  if (!file.has_filename()) throw std::runtime_error("PDF not written: " + path + ": not a file name");
  const std::string name = file.filename().string();
  const std::array<base::FileContent, 1> content = {base::FileContent{name, bytes_}};
  try {
    // A bare name such as card.pdf has no parent path and goes to the current directory.
    base::ReplaceFiles(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."), content);
  } catch (const std::system_error& error) {
    throw std::runtime_error("PDF not written: " + path + ": " + error.code().message());
  }
}

}  // namespace typesetting
