/*
 * Lays out one entry of a card and draws it later at a place the caller chooses. The constructor
 * sets the texts and works out the block with the entry's height, which must be known before the
 * pages are divided. Drawing only places those finished texts, so it has to use the same widths
 * and gaps that the layout reserved.
 */
#include "typesetting/card_entry.h"

#include "typesetting/leader_dots.h"

namespace typesetting {

namespace {

using Kind = publication::MenuEntry::Kind;

// Spacing in ems of the type it goes with.
constexpr double kBetweenDishes = 0.45;
constexpr double kBeforeHeading = 0.9;
constexpr double kAfterHeading = 0.3;
// Used in both SetDish and DrawDish: room is reserved and codes are placed by the same value.
constexpr double kBeforeCodes = 0.3;
constexpr double kLeaderGap = 1.0;  // the least room between name and price

}  // namespace

CardEntry::CardEntry(PangoContext* context, const publication::MenuEntry& entry, const CardStyles& styles, double width)
    : kind_(entry.kind), width_(width) {
  switch (entry.kind) {
    case Kind::kDish:
      SetDish(context, entry, styles);
      break;
    case Kind::kHeading:
      name_.emplace(context, entry.name, styles.heading, width, true);
      // The space after a heading is part of its height, while the space before it is handed over
      // separately.
      block_ = {name_->Height() + kAfterHeading * styles.heading.size, kBeforeHeading * styles.heading.size, true,
                false};
      break;
    case Kind::kSpace: {
      // A space is as high as one line of dish type. The text serves for measuring only and is not
      // kept.
      const SetText line(context, " ", styles.dishName);
      block_ = {line.Height(), 0, true, true};
      break;
    }
  }
}

void CardEntry::SetDish(PangoContext* context, const publication::MenuEntry& entry, const CardStyles& styles) {
  const double size = styles.dishName.size;
  leaderSize_ = size;
  // The name gets what price and codes leave. With a width of 300, type of 11.5, a price 30 wide
  // and codes 10 wide, that is 300 - 30 - 11.5 - 10 - 3.45 = 245.05.
  double nameWidth = width_;
  if (!entry.price.empty()) {
    price_.emplace(context, entry.price, styles.price);
    nameWidth -= price_->Width() + kLeaderGap * size;
  }
  if (!entry.codes.empty()) {
    codes_.emplace(context, entry.codes, styles.codes);
    nameWidth -= codes_->Width() + kBeforeCodes * size;
  }
  name_.emplace(context, entry.name, styles.dishName, nameWidth);
  double height = name_->Height();
  // Further lines stand below the name and take the full width.
  for (const std::string& line : entry.lines) {
    height += lines_.emplace_back(context, line, styles.lines, width_).Height();
  }
  block_ = {height, kBetweenDishes * size, false, false};
}

void CardEntry::Draw(cairo_t* cr, double left, double top) const {
  switch (kind_) {
    case Kind::kDish:
      DrawDish(cr, left, top);
      break;
    case Kind::kHeading:
      name_->Draw(cr, left, top);
      break;
    case Kind::kSpace:
      break;
  }
}

void CardEntry::DrawDish(cairo_t* cr, double left, double top) const {
  name_->Draw(cr, left, top);
  // Codes, leader and price follow the name's last line.
  const SetText::LineEnd nameEnd = name_->LastLineEnd();
  // For a name that wraps, this is the baseline of its last line, where the price belongs.
  const double baseline = top + nameEnd.baseline;
  double end = left + nameEnd.x;
  if (codes_) {
    const double x = end + kBeforeCodes * leaderSize_;
    // Taking off the text's own baseline puts smaller type on the name's line: at baseline 50,
    // codes with a baseline of 6 begin at 44.
    codes_->Draw(cr, x, baseline - codes_->Baseline());
    end = x + codes_->Width();
  }
  if (price_) {
    // Flush with the right edge; the dots fill what is left from the name or codes up to here.
    const double x = left + width_ - price_->Width();
    price_->Draw(cr, x, baseline - price_->Baseline());
    DrawLeaderDots(cr, end, x, baseline, leaderSize_);
  }
  double y = top + name_->Height();
  for (const SetText& line : lines_) {
    line.Draw(cr, left, y);
    y += line.Height();
  }
}

}  // namespace typesetting
