#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <string_view>

#include "typesetting/type_style.h"

namespace typesetting {

// A piece of text laid out by pango in one style, measured once and drawn
// where the page wants it: a whole word run for pango, so that a reader of
// the PDF finds its words.
class SetText {
 public:
  // wrapWidth: the width it is broken into lines at (points, centred when
  // centred); 0 for one line.
  SetText(PangoContext* context, std::string_view text, const TypeStyle& style, double wrapWidth = 0,
          bool centred = false);

  // The same text in another style (the same wrapping).
  void Restyle(const TypeStyle& style);

  double Width() const { return width_; }        // of the widest line
  double Height() const { return height_; }      // of all lines, the font's line spacing
  double Baseline() const { return baseline_; }  // of the first line, below the top

  // Where the last line ends, from the left edge, and its baseline below
  // the top: where what follows the text on its line goes.
  struct LineEnd {
    double x = 0;
    double baseline = 0;
  };
  LineEnd LastLineEnd() const;

  // x: the left edge of the text (of the wrap width when wrapped).
  void Draw(cairo_t* cr, double x, double top) const;

 private:
  struct Unref {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
  };
  void Measure();

  std::unique_ptr<PangoLayout, Unref> layout_;
  double width_ = 0;
  double height_ = 0;
  double baseline_ = 0;
};

}  // namespace typesetting
