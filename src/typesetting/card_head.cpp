/*
 * Sets the texts above and below a card's entries and measures the room they take. Both classes
 * lay out in the constructor and draw later, so a caller can read the heights first. The head is
 * built from the top down, since each text's width depends on the height reached so far. The foot
 * is drawn from the bottom margin upwards.
 */
#include "typesetting/card_head.h"

namespace typesetting {

namespace {

// Spacing in ems of the type it follows.
constexpr double kAfterHouseName = 0.25;
constexpr double kAfterAddress = 1.2;
constexpr double kAfterTitle = 1.0;
constexpr double kBeforeLegend = 1.5;
constexpr double kBeforeFooter = 0.6;
constexpr double kQrGap = 4;  // points between the code and the head's text

}  // namespace

// The members are initialised in the order of their declaration, which must keep fullWidth_ ahead
// of besideQrWidth_.
CardHead::CardHead(PangoContext* context, const publication::House& house, const publication::MenuCard& card,
                   const CardLayout& layout, bool withQr)
    : fullWidth_(layout.page.width - 2 * layout.margin),
      besideQrWidth_(fullWidth_ - layout.qrSide - kQrGap),
      qrHeight_(withQr ? layout.qrSide : 0) {
  const CardStyles& styles = layout.styles;
  Add(context, house.name, styles.houseName, WidthHere(), kAfterHouseName);
  // The address lines are centred alike, as one block.
  const std::size_t addressBegins = texts_.size();
  // Taken once: a later line that begins below the code keeps the width of the first, or the block
  // would have two centres.
  const double addressWidth = WidthHere();
  for (const std::string& line : house.address) Add(context, line, styles.address, addressWidth, 0);
  // Empty lines add nothing, so the block may be empty. Otherwise its last gap of 0 is exchanged
  // for the larger one, 11.4 points at a size of 9.5, and the height follows.
  if (texts_.size() > addressBegins) {
    height_ -= gaps_.back();
    gaps_.back() = kAfterAddress * styles.address.size;
    height_ += gaps_.back();
  }
  Add(context, card.title, styles.title, WidthHere(), kAfterTitle);
  // A head shorter than the code is raised to the code's height plus the gap below a title, so
  // that what follows clears the code.
  if (withQr && height_ < qrHeight_ + kAfterTitle * styles.title.size) {
    height_ = qrHeight_ + kAfterTitle * styles.title.size;
  }
}

// Without a code qrHeight_ is 0 and the full width always holds. A text beginning exactly at the
// code's lower edge has it too.
double CardHead::WidthHere() const { return height_ < qrHeight_ ? besideQrWidth_ : fullWidth_; }

void CardHead::Add(PangoContext* context, const std::string& text, const TypeStyle& style, double width,
                   double gapEms) {
  // An empty text takes neither height nor gap. Otherwise texts_ and gaps_ grow together, since
  // Draw pairs them by index.
  if (text.empty()) return;
  height_ += texts_.emplace_back(context, text, style, width, true).Height();
  gaps_.push_back(gapEms * style.size);
  height_ += gaps_.back();
}

void CardHead::Draw(cairo_t* cr, const CardLayout& layout) const {
  double y = layout.margin;
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    texts_[i].Draw(cr, layout.margin, y);
    y += texts_[i].Height() + gaps_[i];
  }
}

CardFoot::CardFoot(PangoContext* context, const publication::House& house, const publication::MenuCard& card,
                   const CardLayout& layout) {
  const double width = layout.page.width - 2 * layout.margin;
  const CardStyles& styles = layout.styles;
  std::string legend;
  // Explanations are joined by commas into one text that can wrap as a whole.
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

void CardFoot::Draw(cairo_t* cr, const CardLayout& layout) const {
  // Starts at the lower margin and moves up, so the legend sits lower when there is no footer.
  double y = layout.page.height - layout.margin;
  if (footer_) {
    y -= footer_->Height();
    footer_->Draw(cr, layout.margin, y);
    y -= kBeforeFooter * layout.styles.footer.size;
  }
  if (legend_) legend_->Draw(cr, layout.margin, y - legend_->Height());
}

}  // namespace typesetting
