#include "typesetting/typeset_card.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "typesetting/card_entry.h"
#include "typesetting/card_layout.h"
#include "typesetting/qr_drawing.h"
#include "typesetting/set_text.h"
#include "typesetting/typeset_document.h"

namespace typesetting {

namespace {

// Spacing in ems of the type it follows.
constexpr double kAfterHouseName = 0.25;
constexpr double kAfterAddress = 1.2;
constexpr double kAfterTitle = 1.0;
constexpr double kBeforeLegend = 1.5;
constexpr double kBeforeFooter = 0.6;
constexpr double kQrGap = 4;  // points between the code and the head's text

// The house's name and address and the card's title, centred between the
// margins, or between the code and its mirror image when the code is there.
class CardHead {
 public:
  CardHead(PangoContext* context, const publication::House& house, const publication::MenuCard& card,
           const CardLayout& layout, bool withQr)
      : inset_(withQr ? layout.qrSide + kQrGap : 0) {
    const CardStyles& styles = layout.styles;
    const double width = layout.page.width - 2 * (layout.margin + inset_);
    Add(context, house.name, styles.houseName, width, kAfterHouseName);
    for (const std::string& line : house.address) Add(context, line, styles.address, width, 0);
    if (!texts_.empty()) gaps_.back() = kAfterAddress * styles.address.size;
    Add(context, card.title, styles.title, width, kAfterTitle);
    height_ = withQr ? layout.qrSide + kAfterTitle * styles.title.size : 0;
    double y = 0;
    for (std::size_t i = 0; i < texts_.size(); ++i) y += texts_[i].Height() + gaps_[i];
    if (y > height_) height_ = y;
  }

  double Height() const { return height_; }

  void Draw(cairo_t* cr, const CardLayout& layout) const {
    double y = layout.margin;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      texts_[i].Draw(cr, layout.margin + inset_, y);
      y += texts_[i].Height() + gaps_[i];
    }
  }

 private:
  void Add(PangoContext* context, const std::string& text, const TypeStyle& style, double width, double gapEms) {
    if (text.empty()) return;
    texts_.emplace_back(context, text, style, width, true);
    gaps_.push_back(gapEms * style.size);
  }

  double inset_;
  std::vector<SetText> texts_;
  std::vector<double> gaps_;  // below each text
  double height_ = 0;
};

// The legend of the codes and the house's footer, at the bottom of the last
// page.
class CardFoot {
 public:
  CardFoot(PangoContext* context, const publication::House& house, const publication::MenuCard& card,
           const CardLayout& layout) {
    const double width = layout.page.width - 2 * layout.margin;
    const CardStyles& styles = layout.styles;
    std::string legend;
    for (const std::string& explanation : card.legend) legend += (legend.empty() ? "" : ", ") + explanation;
    if (!legend.empty()) {
      legend_.emplace(context, legend, styles.legend, width);
      height_ += kBeforeLegend * styles.legend.size + legend_->Height();
    }
    if (!house.footer.empty()) {
      footer_.emplace(context, house.footer, styles.footer, width, true);
      height_ += kBeforeFooter * styles.footer.size + footer_->Height();
    }
  }

  double Height() const { return height_; }

  void Draw(cairo_t* cr, const CardLayout& layout) const {
    double y = layout.page.height - layout.margin;
    if (footer_) {
      y -= footer_->Height();
      footer_->Draw(cr, layout.margin, y);
      y -= kBeforeFooter * layout.styles.footer.size;
    }
    if (legend_) legend_->Draw(cr, layout.margin, y - legend_->Height());
  }

 private:
  std::optional<SetText> legend_;
  std::optional<SetText> footer_;
  double height_ = 0;
};

void CheckQr(const publication::QrMatrix& qr) {
  if (qr.size <= 0 || qr.dark.size() != static_cast<std::size_t>(qr.size) * static_cast<std::size_t>(qr.size)) {
    throw std::runtime_error("QR code malformed: its modules do not make a square");
  }
}

void RequireFaces(PangoContext* context, const CardStyles& styles) {
  for (const TypeStyle& style : {styles.houseName, styles.dishName, styles.lines}) RequireFace(context, style);
}

}  // namespace

void WriteTypesetCard(const publication::House& house, const publication::MenuCard& card,
                      const publication::QrMatrix* qr, const std::string& path) {
  if (qr != nullptr) CheckQr(*qr);
  const CardLayout& layout = CardLayoutFor(house.paper);
  TypesetDocument document(layout.page, card.title.empty() ? house.name : card.title);
  PangoContext* context = document.Pango();
  RequireFaces(context, layout.styles);
  const double width = layout.page.width - 2 * layout.margin;
  const CardHead head(context, house, card, layout, qr != nullptr);
  const CardFoot foot(context, house, card, layout);
  std::vector<CardEntry> entries;
  std::vector<Block> blocks;
  entries.reserve(card.entries.size());
  for (const publication::MenuEntry& entry : card.entries) {
    blocks.push_back(entries.emplace_back(context, entry, layout.styles, width).AsBlock());
  }
  const double space = layout.page.height - 2 * layout.margin;
  const PageBreaks breaks = BreakPages(blocks, {space - head.Height(), space, foot.Height()});
  cairo_t* cr = document.Cairo();
  for (int page = 0; page < breaks.pages; ++page) {
    const double top = layout.margin + (page == 0 ? head.Height() : 0);
    if (page == 0) head.Draw(cr, layout);
    if (page == 0 && qr != nullptr) {
      DrawQr(cr, *qr, layout.page.width - layout.margin - layout.qrSide, layout.margin, layout.qrSide);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Placement& placed = breaks.blocks[i];
      if (placed.page == page && placed.shown) entries[i].Draw(cr, layout.margin, top + placed.top);
    }
    if (page == breaks.footPage) foot.Draw(cr, layout);
    document.EndPage();
  }
  document.Save(path);
}

}  // namespace typesetting
