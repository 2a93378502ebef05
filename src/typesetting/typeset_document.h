#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <string>

namespace typesetting {

struct PageSize {
  double width = 0;  // points
  double height = 0;
};

inline constexpr PageSize kA4{595.276, 841.890};
inline constexpr PageSize kA5{419.528, 595.276};

// A PDF being drawn: the pages of one size, cairo's context to draw on and
// pango's to lay out text with. The PDF is held in memory until Save puts
// it in its file, so that a failure leaves no half-written file behind.
class TypesetDocument {
 public:
  // title: UTF-8, the PDF's title.
  TypesetDocument(PageSize size, const std::string& title);
  TypesetDocument(const TypesetDocument&) = delete;
  TypesetDocument& operator=(const TypesetDocument&) = delete;

  cairo_t* Cairo() const { return cr_.get(); }
  PangoContext* Pango() const { return pango_.get(); }
  PageSize Size() const { return size_; }

  // Ends the page drawn so far; what is drawn next is on a new page.
  void EndPage();
  // Pre: the last page ended. Completes the PDF and replaces the file at
  // path with it (beside it, synced, renamed). Throws std::runtime_error
  // with a one-line reason.
  void Save(const std::string& path);

 private:
  static cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length);
  void Check() const;

  struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };
  struct CairoDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  };
  struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
  };

  PageSize size_;
  // Before the surface, which may still write when it is destroyed.
  std::string bytes_;
  std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface_;
  std::unique_ptr<cairo_t, CairoDestroy> cr_;
  std::unique_ptr<PangoContext, Unref> pango_;
};

}  // namespace typesetting
