#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <optional>
#include <string>
#include <vector>

#include "publication/house.h"
#include "publication/menu_document.h"
#include "typesetting/card_layout.h"
#include "typesetting/set_text.h"

namespace typesetting {

// The head of a card's first page: the house's name and address and the
// card's title, each centred between the margins; the name, the address or
// the title when it begins beside the QR code is centred between the left
// margin and the code. The head is at least as tall as the code.
class CardHead {
 public:
  CardHead(PangoContext* context, const publication::House& house, const publication::MenuCard& card,
           const CardLayout& layout, bool withQr);

  double Height() const { return height_; }  // with the space below it
  void Draw(cairo_t* cr, const CardLayout& layout) const;

 private:
  // The width of a text that begins below the texts added so far.
  double WidthHere() const;
  void Add(PangoContext* context, const std::string& text, const TypeStyle& style, double width, double gapEms);

  double fullWidth_;
  double besideQrWidth_;
  double qrHeight_;  // 0 without the code
  std::vector<SetText> texts_;
  std::vector<double> gaps_;  // below each text
  double height_ = 0;         // of the texts added so far, with their gaps
};

// The foot of a card's last page: the legend of the codes and the house's
// footer, at the bottom margin.
class CardFoot {
 public:
  CardFoot(PangoContext* context, const publication::House& house, const publication::MenuCard& card,
           const CardLayout& layout);

  double Height() const { return height_; }  // with the space above it
  void Draw(cairo_t* cr, const CardLayout& layout) const;

 private:
  std::optional<SetText> legend_;
  std::optional<SetText> footer_;
  double height_ = 0;
};

}  // namespace typesetting
