/*
 * Lays out a whole card first and draws it afterwards, page by page. SetCard builds head, foot and
 * entries, hands the entries' heights to BreakPages and keeps the placements; DrawPage then picks
 * out what belongs to one page. Entries, blocks and placements share one index, so they must stay
 * in the same order and number.
 */
#include "typesetting/typeset_card.h"

#include <stdexcept>
#include <vector>

#include "typesetting/card_entry.h"
#include "typesetting/card_head.h"
#include "typesetting/card_layout.h"
#include "typesetting/page_breaks.h"
#include "typesetting/qr_drawing.h"
#include "typesetting/typeset_document.h"

namespace typesetting {

namespace {

// A code of 25 modules a side must bring 625 values. Both factors are widened before multiplying,
// so that a large size cannot overflow int.
void CheckQr(const publication::QrMatrix& qr) {
  if (qr.size <= 0 || qr.dark.size() != static_cast<std::size_t>(qr.size) * static_cast<std::size_t>(qr.size)) {
    throw std::runtime_error("QR code malformed: its modules do not make a square");
  }
}

// The faces the card's styles use: Serif Bold, Sans Bold and Sans Book.
void RequireFaces(PangoContext* context, const CardStyles& styles) {
  for (const TypeStyle& style : {styles.houseName, styles.dishName, styles.lines}) RequireFace(context, style);
}

// Every piece of the card laid out, and where the pages break.
class SetCard {
 public:
  SetCard(PangoContext* context, const publication::House& house, const publication::MenuCard& card,
          const publication::QrMatrix* qr)
      : layout_(CardLayoutFor(house.paper)),
        qr_(qr),
        head_(context, house, card, layout_, qr != nullptr),
        foot_(context, house, card, layout_) {
    const double width = layout_.page.width - 2 * layout_.margin;
    std::vector<Block> blocks;
    entries_.reserve(card.entries.size());
    for (const publication::MenuEntry& entry : card.entries) {
      blocks.push_back(entries_.emplace_back(context, entry, layout_.styles, width).AsBlock());
    }
    const double space = layout_.page.height - 2 * layout_.margin;
    // The head shortens only the first page. With a space of 750 points and a head of 150, that
    // page has 600 for blocks and the others 750.
    breaks_ = BreakPages(blocks, {space - head_.Height(), space, foot_.Height()});
  }

  int Pages() const { return breaks_.pages; }

  void DrawPage(cairo_t* cr, int page) const {
    if (page == 0) DrawHead(cr);
    // Placements count from the top of the space for blocks, which on the first page begins below
    // the head.
    const double top = layout_.margin + (page == 0 ? head_.Height() : 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const Placement& placed = breaks_.blocks[i];
      if (placed.page == page && placed.shown) entries_[i].Draw(cr, layout_.margin, top + placed.top);
    }
    if (page == breaks_.footPage) foot_.Draw(cr, layout_);
  }

 private:
  void DrawHead(cairo_t* cr) const {
    head_.Draw(cr, layout_);
    if (qr_ == nullptr) return;
    DrawQr(cr, *qr_, layout_.page.width - layout_.margin - layout_.qrSide, layout_.margin, layout_.qrSide);
  }

  // Members are initialised in this order, and head_ and foot_ are built from layout_, so it must
  // stay above them. The layout and the QR code are not owned and must outlive this object.
  const CardLayout& layout_;
  const publication::QrMatrix* qr_;
  CardHead head_;
  CardFoot foot_;
  std::vector<CardEntry> entries_;
  PageBreaks breaks_;
};

}  // namespace

void WriteTypesetCard(const publication::House& house, const publication::MenuCard& card,
                      const publication::QrMatrix* qr, const std::string& path) {
  // Checked before the document is made, so a malformed code ends the work before anything is laid
  // out.
  if (qr != nullptr) CheckQr(*qr);
  const CardLayout& layout = CardLayoutFor(house.paper);
  TypesetDocument document(layout.page, card.title.empty() ? house.name : card.title);
  RequireFaces(document.Pango(), layout.styles);
  const SetCard set(document.Pango(), house, card, qr);
  for (int page = 0; page < set.Pages(); ++page) {
    set.DrawPage(document.Cairo(), page);
    document.EndPage();
  }
  document.Save(path);
}

}  // namespace typesetting
