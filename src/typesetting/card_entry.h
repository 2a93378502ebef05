#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <optional>
#include <vector>

#include "publication/menu_document.h"
#include "typesetting/card_layout.h"
#include "typesetting/page_breaks.h"
#include "typesetting/set_text.h"

namespace typesetting {

// One entry of a card laid out for a column of the card's width: a dish's
// name, codes, price and further lines, a heading, or a space; with the
// block it makes for the page breaks.
class CardEntry {
 public:
  CardEntry(PangoContext* context, const publication::MenuEntry& entry, const CardStyles& styles, double width);

  const Block& AsBlock() const { return block_; }
  void Draw(cairo_t* cr, double left, double top) const;

 private:
  void SetDish(PangoContext* context, const publication::MenuEntry& entry, const CardStyles& styles);
  void DrawDish(cairo_t* cr, double left, double top) const;

  publication::MenuEntry::Kind kind_;
  double width_;
  double leaderSize_ = 0;  // the type size the leader is scaled to
  std::optional<SetText> name_;
  std::optional<SetText> codes_;
  std::optional<SetText> price_;
  std::vector<SetText> lines_;
  Block block_;
};

}  // namespace typesetting
