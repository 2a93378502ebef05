/*
 * Writes the price list into one string: byte-order mark, header row, then a row for each slot in
 * the order SlotsInNumberOrder gives. PriceListCsv has the helpers for prices, groups and marks
 * make plain UTF-8 texts; AppendRow joins them and AppendField alone decides on quotes, so no
 * helper has to escape anything. The header takes the same path as the items.
 */
#include "publication/price_list_csv.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "base/cp437.h"
#include "base/decimal_text.h"
#include "store/item_marks.h"

namespace publication {

namespace {

// Lets a spreadsheet recognise the text as UTF-8; without it umlauts may be read in another
// character set.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kSeparator = ';';
constexpr std::array<std::string_view, 9> kColumns = {"Nummer",  "Gruppe", "Warengruppe", "Zeile 1",     "Zeile 2",
                                                      "Zeile 3", "Preis",  "Allergene",   "Zusatzstoffe"};
constexpr std::string_view kNoAllergens = "keine";

// A text of the data files as UTF-8, without the blanks a field leaves at
// its end.
std::string Text(std::string_view cp437) {
  const std::size_t end = cp437.find_last_not_of(' ');
  return base::Cp437ToUtf8(cp437.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

bool NeedsQuotes(std::string_view field) {
  // The comma is not among these characters because ';' separates the fields: 12,50 goes out
  // without quotes.
  return field.find_first_of(";\"\r\n") != std::string_view::npos || field.starts_with(' ') || field.ends_with(' ');
}

void AppendField(std::string& out, std::string_view field) {
  if (!NeedsQuotes(field)) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    // The quote is written twice, once here and once below: Saft "rot" becomes "Saft ""rot""" with
    // the enclosing quotes.
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

template <typename Fields>
void AppendRow(std::string& out, const Fields& fields) {
  bool first = true;
  for (const auto& field : fields) {
    if (!std::exchange(first, false)) out += kSeparator;
    AppendField(out, field);
  }
  out += kLineEnd;
}

// "1234,50": without a thousands separator, which a spreadsheet would
// take for part of a text.
std::string Price(const store::ItemEntry& item) {
  // A text line gets no price even when its record holds one other than zero.
  if (item.price == 0.0 || item.group == store::kTextLineGroup) return {};
  std::string text = base::FixedDecimal(item.price, 2);
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// Joined by a comma and a blank: "2,9" alone is the number 2.9 to a
// spreadsheet with German settings.
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += ", ";
    text += part;
  }
  return text;
}

std::string AllergenCodes(const store::MarkTable& marks, const store::ItemMarks& item) {
  // The word appears only where the item carries this statement; a confirmed item that has neither
  // the statement nor codes gets an empty cell.
  if (item.noAllergens) return std::string(kNoAllergens);
  std::vector<std::string> codes;
  for (const store::Allergen* allergen : store::AllergensOf(marks, item)) codes.push_back(Text(allergen->code.View()));
  return Joined(codes);
}

std::string AdditiveNumbers(const store::MarkTable& marks, const store::ItemMarks& item) {
  std::vector<std::string> numbers;
  for (const store::Additive* additive : store::AdditivesOf(marks, item))
    numbers.push_back(std::to_string(additive->number));
  return Joined(numbers);
}

std::string GroupName(const store::Tables& tables, int group) {
  // The number is checked against the table's range before it is used as an index; a group outside
  // it gets an empty name, while its number still stands in the column before.
  return decltype(store::Tables::groups)::Contains(group) ? Text(tables.groups[group].View()) : std::string();
}

}  // namespace

std::string PriceListCsv(const store::Tables& tables, const ItemTextOf& itemText) {
  std::string out(kByteOrderMark);
  AppendRow(out, kColumns);
  for (const int slot : store::SlotsInNumberOrder(tables)) {
    const store::ItemEntry& item = tables.items[slot];
    const store::ItemText texts = itemText(slot);
    const store::ItemMarks& marks = tables.marks.items[slot];
    const bool confirmed = marks.state == store::ItemMarks::State::kConfirmed;
    // The values must stand in the order of kColumns. The array takes its length from there: one
    // value too many does not compile, but one too few does and leaves the last cell empty.
    const std::array<std::string, kColumns.size()> fields = {
        std::to_string(item.number),
        std::to_string(item.group),
        GroupName(tables, item.group),
        Text(item.text1.View()),
        Text(texts.text2.View()),
        Text(texts.text3.View()),
        Price(item),
        confirmed ? AllergenCodes(tables.marks, marks) : std::string(),
        confirmed ? AdditiveNumbers(tables.marks, marks) : std::string(),
    };
    AppendRow(out, fields);
  }
  return out;
}

}  // namespace publication
