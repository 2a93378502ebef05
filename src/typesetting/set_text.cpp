/*
 * Holds one pango layout for the life of the object. The constructor fixes text and wrapping,
 * Restyle changes only the font, and both end in Measure, so the sizes kept in points match the
 * style set last.
 */
#include "typesetting/set_text.h"

#include <pango/pangocairo.h>

namespace typesetting {

SetText::SetText(PangoContext* context, std::string_view text, const TypeStyle& style, double wrapWidth, bool centred)
    : layout_(pango_layout_new(context)) {
  PangoLayout* layout = layout_.get();
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  if (wrapWidth > 0) {
    pango_layout_set_width(layout, pango_units_from_double(wrapWidth));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (centred) pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  }
  Restyle(style);
}

void SetText::Restyle(const TypeStyle& style) {
  const FontDescription description = Describe(style);
  pango_layout_set_font_description(layout_.get(), description.get());
  Measure();
}

void SetText::Measure() {
  PangoRectangle logical;
  // The logical extents, not the ink: the height then depends on the font's lines and not on which
  // letters occur.
  pango_layout_get_extents(layout_.get(), nullptr, &logical);
  width_ = pango_units_to_double(logical.width);
  height_ = pango_units_to_double(logical.height);
  baseline_ = pango_units_to_double(pango_layout_get_baseline(layout_.get()));
}

SetText::LineEnd SetText::LastLineEnd() const {
  PangoLayoutIter* line = pango_layout_get_iter(layout_.get());
  // When there is no next line the iterator stays on the last one, which is then measured.
  while (pango_layout_iter_next_line(line)) {
  }
  PangoRectangle logical;
  pango_layout_iter_get_line_extents(line, nullptr, &logical);
  const LineEnd end{pango_units_to_double(logical.x + logical.width),
                    pango_units_to_double(pango_layout_iter_get_baseline(line))};
  pango_layout_iter_free(line);
  return end;
}

void SetText::Draw(cairo_t* cr, double x, double top) const {
  // Pango takes the current point as the layout's top left corner, not as its baseline.
  cairo_move_to(cr, x, top);
  pango_cairo_show_layout(cr, layout_.get());
}

}  // namespace typesetting
