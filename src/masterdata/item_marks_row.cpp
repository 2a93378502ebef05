/*
 * Builds one line of text about an item's allergens and additives, filled with blanks to the width
 * of a form line. The item's state picks between the entered marks, a notice that they are still
 * to be entered, and a blank line. Each list of codes comes from a copy of the marks with the
 * other kind set to 0, so the stored marks stay untouched.
 */
#include "masterdata/item_marks_row.h"

#include <string_view>

#include "base/cp437.h"
#include "masterdata/item_form_layout.h"

namespace masterdata {

namespace {

using base::operator""_cp;
using store::ItemMarks;

constexpr std::string_view kAllergensLabel = "Allergene: ";
constexpr std::string_view kAdditivesLabel = "   Zusatzstoffe: ";
constexpr std::string_view kNone = "keine";
constexpr std::string_view kNotEntered = "noch nicht erfasst";
constexpr std::string_view kUnconfirmed = "  (nicht bestätigt)"_cp;

std::string Allergens(const store::MarkTable& marks, const ItemMarks& item) {
  // Only this flag gives "keine". An empty code list without it means that nothing was entered.
  if (item.noAllergens) return std::string(kNone);
  ItemMarks allergensOnly = item;
  allergensOnly.additives = 0;
  const std::string codes = store::MarkCodes(marks, allergensOnly);
  return codes.empty() ? std::string(kNotEntered) : codes;
}

std::string Additives(const store::MarkTable& marks, const ItemMarks& item) {
  ItemMarks additivesOnly = item;
  additivesOnly.allergens = 0;
  return store::MarkCodes(marks, additivesOnly);
}

}  // namespace

std::string ItemMarksRow(const store::Tables& tables, int slot) {
  const store::MarkTable& marks = tables.marks;
  const ItemMarks& item = marks.items[slot];
  std::string row;
  if (item.state != ItemMarks::State::kNone) {
    row = std::string(kAllergensLabel) + Allergens(marks, item);
    if (const std::string additives = Additives(marks, item); !additives.empty())
      row += std::string(kAdditivesLabel) + additives;
    if (item.state == ItemMarks::State::kUnconfirmed) row += kUnconfirmed;
  } else if (store::NeedsMarks(tables.items[slot])) {
    row = std::string(kAllergensLabel) + std::string(kNotEntered);
  }
  // The trailing blanks overwrite a longer row of the item shown before.
  row.resize(item_form::kLineWidth, ' ');
  return row;
}

}  // namespace masterdata
