#pragma once

#include "console/screen_size.h"

namespace masterdata::item_form {

// Where the item screen's parts stand: its frame's title and status row,
// and the record form inside it (rows 12 to 17), with the label and field
// of each value. The labels, the fields of a new or changed item, a shown
// record, a search's prompt and the blanking between its hits all take
// their places from here.

inline constexpr int kTextColumn = 9;  // the title, "Nr:", the second and third line, the status row
inline constexpr int kStatusRow = 19;

// Row 12: the number and the first line; the search prompt over them.
inline constexpr int kFirstRow = 12;
inline constexpr int kNumberColumn = 13;
inline constexpr int kNumberWidth = 3;
inline constexpr int kText1Column = 34;
inline constexpr int kText1Width = 40;
// What a search blanks of row 12 before it shows the next hit: columns 27
// to 73, up to the end of the first line.
inline constexpr int kFirstRowBlankColumn = 27;
inline constexpr int kFirstRowBlankWidth = kText1Column + kText1Width - kFirstRowBlankColumn;

// Rows 13 and 14: the second and third line.
inline constexpr int kText2Row = 13;
inline constexpr int kText3Row = 14;
inline constexpr int kLineWidth = 65;

// Row 15: the item's allergens and additives, once the data set has marks.
inline constexpr int kMarksRow = 15;

// Row 16: the group and, but for the text-line group, the price.
inline constexpr int kGroupRow = 16;
inline constexpr int kGroupLabelColumn = 17;
inline constexpr int kGroupColumn = 31;
inline constexpr int kGroupWidth = 2;
inline constexpr int kPriceLabelColumn = 45;
inline constexpr int kPriceLabelAndFieldWidth = 22;
inline constexpr int kPriceEditColumn = 61;  // the price editor's own first column
inline constexpr int kPriceShowColumn = 62;  // a shown price, right-aligned
inline constexpr int kPriceShowWidth = 5;
inline constexpr int kPriceDigits = 3;  // before the point, up to 999.99
inline constexpr int kPriceDecimals = 2;
static_assert(kPriceLabelColumn + kPriceLabelAndFieldWidth <= console::kScreenColumns);

}  // namespace masterdata::item_form
