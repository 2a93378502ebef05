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

CardHead::CardHead(PangoContext* context, const publication::House& house, const publication::MenuCard& card,
                   const CardLayout& layout, bool withQr)
    : inset_(withQr ? layout.qrSide + kQrGap : 0) {
  const CardStyles& styles = layout.styles;
  const double width = layout.page.width - 2 * layout.margin - inset_;
  Add(context, house.name, styles.houseName, width, kAfterHouseName);
  const std::size_t addressBegins = texts_.size();
  for (const std::string& line : house.address) Add(context, line, styles.address, width, 0);
  if (texts_.size() > addressBegins) gaps_.back() = kAfterAddress * styles.address.size;
  Add(context, card.title, styles.title, width, kAfterTitle);
  for (std::size_t i = 0; i < texts_.size(); ++i) height_ += texts_[i].Height() + gaps_[i];
  if (withQr && height_ < layout.qrSide + kAfterTitle * styles.title.size) {
    height_ = layout.qrSide + kAfterTitle * styles.title.size;
  }
}

void CardHead::Add(PangoContext* context, const std::string& text, const TypeStyle& style, double width,
                   double gapEms) {
  if (text.empty()) return;
  texts_.emplace_back(context, text, style, width, true);
  gaps_.push_back(gapEms * style.size);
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
  double y = layout.page.height - layout.margin;
  if (footer_) {
    y -= footer_->Height();
    footer_->Draw(cr, layout.margin, y);
    y -= kBeforeFooter * layout.styles.footer.size;
  }
  if (legend_) legend_->Draw(cr, layout.margin, y - legend_->Height());
}

}  // namespace typesetting
