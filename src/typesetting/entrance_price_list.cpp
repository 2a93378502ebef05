/*
 * Sets a price list on one A4 page by trial: the texts are laid out once, then restyled and
 * measured at 40 points, 39 and so on down until a size fits. PriceListPage keeps the texts
 * together with the size tried last, and drawing reads both, so Draw belongs after a call of
 * FitsAt that returned true. The gaps are multiples of the items' size and shrink with the type,
 * while the margins stay. The file is written last, once the page is drawn and ended.
 */
#include "typesetting/entrance_price_list.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "typesetting/leader_dots.h"
#include "typesetting/set_text.h"
#include "typesetting/type_style.h"
#include "typesetting/typeset_document.h"

namespace typesetting {

namespace {

using Kind = publication::MenuEntry::Kind;

// Points in a millimetre, at 72 points and 25.4 mm to the inch; the margin of 15 mm comes to about
// 42.5 points.
constexpr double kMillimetre = 72 / 25.4;
constexpr double kMargin = 15 * kMillimetre;
constexpr double kLargestSize = 40;  // the items' type to begin with, in points
constexpr double kSizeStep = 1;

// Sizes and spacing in ems of the items' type.
constexpr double kHouseNameEms = 1.6;
constexpr double kHeadingEms = 1.2;
constexpr double kFooterEms = 0.5;
constexpr double kAfterHouseName = 0.6;
constexpr double kBeforeGroup = 0.7;
constexpr double kAfterHeading = 0.15;
constexpr double kBetweenItems = 0.12;
constexpr double kLeaderGap = 1.0;  // the least room between name and price

struct PriceListStyles {
  TypeStyle houseName;
  TypeStyle heading;
  TypeStyle item;
  TypeStyle textItem;
  TypeStyle price;
  TypeStyle footer;
};

// All six styles follow from the one size: at 40 points the house's name is set in 64, a heading
// in 48 and the footer in 20. The values are matched to the fields by position, so their order
// must be that of PriceListStyles.
PriceListStyles StylesAt(double size) {
  return {{Family::kSerif, true, kHouseNameEms * size},
          {Family::kSerif, true, kHeadingEms * size},
          {Family::kSans, false, size},
          {Family::kSans, true, size},
          {Family::kSans, true, size},
          {Family::kSans, false, kFooterEms * size}};
}

// One line of the list: a heading, an item with or without its price, or an
// empty line.
struct ListLine {
  enum class Role { kHeading, kItem, kTextItem, kSpace };
  Role role;
  SetText text;
  std::optional<SetText> price;
};

class PriceListPage {
 public:
  // The name and the footer wrap, centred, at the width between the margins. The lines of the list
  // get no wrap width, so that a line too long shows in its Width and FitsAt can turn the size
  // down.
  PriceListPage(PangoContext* context, const publication::House& house, const std::vector<PriceListGroup>& groups)
      : width_(kA4.width - 2 * kMargin) {
    const PriceListStyles styles = StylesAt(kLargestSize);
    if (!house.name.empty()) houseName_.emplace(context, house.name, styles.houseName, width_, true);
    if (!house.footer.empty()) footer_.emplace(context, house.footer, styles.footer, width_, true);
    for (const PriceListGroup& group : groups) {
      if (!group.name.empty()) Add(context, ListLine::Role::kHeading, group.name, styles.heading);
      for (const publication::MenuEntry& item : group.items) AddItem(context, item, styles);
    }
  }

  // Sets everything in the type of the size given and tells whether it
  // fits the page.
  bool FitsAt(double size) {
    size_ = size;
    styles_ = StylesAt(size);
    if (houseName_) houseName_->Restyle(styles_.houseName);
    if (footer_) footer_->Restyle(styles_.footer);
    double height = houseName_ ? houseName_->Height() + kAfterHouseName * size : 0;
    // This is the least gap above the footer; Draw leaves more when the page has room to spare.
    if (footer_) height += kAfterHouseName * size + footer_->Height();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      ListLine& line = lines_[i];
      line.text.Restyle(StyleOf(line.role));
      if (line.price) line.price->Restyle(styles_.price);
      // Stopping here leaves the lines further down in the type of an earlier size. The next call
      // restyles from the first line again, so only a call that returns true leaves the page ready
      // to draw.
      if (!FitsAcross(line)) return false;
      height += SpaceBefore(i) + LineHeight(line);
    }
    return height <= kA4.height - 2 * kMargin;
  }

  void Draw(cairo_t* cr) const {
    double y = kMargin;
    if (houseName_) {
      houseName_->Draw(cr, kMargin, y);
      y += houseName_->Height() + kAfterHouseName * size_;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      y += SpaceBefore(i);
      DrawLine(cr, lines_[i], y);
      y += LineHeight(lines_[i]);
    }
    // Placed up from the bottom margin and not from y, so spare height falls between the list and
    // the footer.
    if (footer_) footer_->Draw(cr, kMargin, kA4.height - kMargin - footer_->Height());
  }

 private:
  void Add(PangoContext* context, ListLine::Role role, const std::string& text, const TypeStyle& style) {
    lines_.push_back({role, SetText(context, text, style), std::nullopt});
  }

  void AddItem(PangoContext* context, const publication::MenuEntry& item, const PriceListStyles& styles) {
    // An entry of a kind without a case here adds no line.
    switch (item.kind) {
      case Kind::kDish:
        Add(context, ListLine::Role::kItem, item.name, styles.item);
        // back() is the line Add has just pushed. Without a price the line gets no leader and may
        // use the whole width.
        if (!item.price.empty()) lines_.back().price.emplace(context, item.price, styles.price);
        break;
      case Kind::kHeading:
        Add(context, ListLine::Role::kTextItem, item.name, styles.textItem);
        break;
      case Kind::kSpace:
        // The blank in the items' type gives the empty line its height; DrawLine skips it.
        Add(context, ListLine::Role::kSpace, " ", styles.item);
        break;
    }
  }

  const TypeStyle& StyleOf(ListLine::Role role) const {
    switch (role) {
      case ListLine::Role::kHeading:
        return styles_.heading;
      case ListLine::Role::kTextItem:
        return styles_.textItem;
      case ListLine::Role::kItem:
      case ListLine::Role::kSpace:
        break;
    }
    return styles_.item;
  }

  // The width is about 510 points, so at size 20 a price 50 points wide leaves the name 510 - 50 -
  // 20 = 440.
  bool FitsAcross(const ListLine& line) const {
    const double price = line.price ? line.price->Width() + kLeaderGap * size_ : 0;
    return line.text.Width() + price <= width_;
  }

  // The heading is tested first, so a heading right after another still gets the wide gap. At 40
  // points the gaps are 28 before a heading, 6 after it and 4.8 between other lines.
  double SpaceBefore(std::size_t i) const {
    if (i == 0) return 0;
    if (lines_[i].role == ListLine::Role::kHeading) return kBeforeGroup * size_;
    return lines_[i - 1].role == ListLine::Role::kHeading ? kAfterHeading * size_ : kBetweenItems * size_;
  }

  static double LineHeight(const ListLine& line) { return line.text.Height(); }

  void DrawLine(cairo_t* cr, const ListLine& line, double top) const {
    if (line.role == ListLine::Role::kSpace) return;
    line.text.Draw(cr, kMargin, top);
    if (!line.price) return;
    // Name and price are aligned by baseline, not by top, because their faces may differ in the
    // height above it.
    const double baseline = top + line.text.Baseline();
    const double x = kMargin + width_ - line.price->Width();
    line.price->Draw(cr, x, baseline - line.price->Baseline());
    DrawLeaderDots(cr, kMargin + line.text.Width(), x, baseline, size_);
  }

  double width_;
  double size_ = kLargestSize;
  PriceListStyles styles_ = StylesAt(kLargestSize);
  std::optional<SetText> houseName_;
  std::optional<SetText> footer_;
  std::vector<ListLine> lines_;
};

}  // namespace

void WriteEntrancePriceList(const publication::House& house, const std::vector<PriceListGroup>& groups,
                            const std::string& path) {
  TypesetDocument document(kA4, house.name.empty() ? "Preisliste" : house.name);
  PangoContext* context = document.Pango();
  // These three cover all six styles: headings share the name's face, text items the price's and
  // the footer the items'.
  for (const TypeStyle& style :
       {StylesAt(kLargestSize).houseName, StylesAt(kLargestSize).item, StylesAt(kLargestSize).price}) {
    RequireFace(context, style);
  }
  PriceListPage page(context, house, groups);
  double size = kLargestSize;
  // Sizes 40 down to 14 are tried, 27 at most. The throw comes before Save, so a list that does
  // not fit leaves the file at path untouched.
  while (!page.FitsAt(size)) {
    size -= kSizeStep;
    if (size < kLeastPriceListSize) {
      throw std::runtime_error("price list does not fit on one page even in " +
                               std::to_string(static_cast<int>(kLeastPriceListSize)) + " point type");
    }
  }
  page.Draw(document.Cairo());
  document.EndPage();
  document.Save(path);
}

}  // namespace typesetting
