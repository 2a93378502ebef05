/*
 * Turns the marks of an item into the texts shown on screens and in the printout, counts the items
 * whose marks still need attention, and fits texts to a given width. The marks hold only which
 * allergens and additives apply; codes and names are looked up in the mark table on each call, so
 * a changed code or text shows at once. Nothing here changes the tables.
 */
#include "allergens/mark_texts.h"

#include <algorithm>
#include <utility>

#include "base/cp437.h"

namespace allergens {

namespace {

using base::operator""_cp;
using store::ItemMarks;

constexpr std::string_view kNoAllergensCode = "keine";
constexpr std::string_view kUnconfirmed = "nicht bestätigt"_cp;
constexpr std::string_view kMissing = "- fehlt -";
constexpr std::string_view kNoAllergens = "keine Allergene";
constexpr std::string_view kNotStated = "keine Angabe";
constexpr std::string_view kListSeparator = ", ";
constexpr std::string_view kEllipsis = "...";

std::string Joined(const std::vector<std::string_view>& texts) {
  std::string joined;
  for (const std::string_view text : texts) {
    if (!joined.empty()) joined += kListSeparator;
    joined += text;
  }
  return joined;
}

}  // namespace

std::string CodesWithNone(const store::MarkTable& marks, const ItemMarks& item) {
  const std::string codes = store::MarkCodes(marks, item);
  if (!item.noAllergens) return codes;
  // An item without allergens may still have additives: with additive 2 this gives "keine,2",
  // without any just "keine".
  return codes.empty() ? std::string(kNoAllergensCode) : std::string(kNoAllergensCode) + "," + codes;
}

std::string MarksColumnText(const store::Tables& tables, int slot) {
  const ItemMarks& item = tables.marks.items[slot];
  // The state decides before the marks are read, so an unconfirmed entry shows the notice and not
  // its codes.
  switch (item.state) {
    case ItemMarks::State::kUnconfirmed:
      return std::string(kUnconfirmed);
    case ItemMarks::State::kNone:
      return store::NeedsMarks(tables.items[slot]) ? std::string(kMissing) : std::string();
    case ItemMarks::State::kConfirmed:
      break;
  }
  return CodesWithNone(tables.marks, item);
}

MarksCounts CountMarks(const store::Tables& tables) {
  MarksCounts counts;
  // Slots count from 1 up to and including kItemSlots; 0 is used elsewhere for no item.
  for (int slot = 1; slot <= store::kItemSlots; ++slot) {
    // A slot with number 0 holds no item and must not count as missing.
    if (tables.items[slot].number == 0) continue;
    const ItemMarks::State state = tables.marks.items[slot].state;
    if (state == ItemMarks::State::kUnconfirmed) ++counts.unconfirmed;
    if (state == ItemMarks::State::kNone && store::NeedsMarks(tables.items[slot])) ++counts.missing;
  }
  return counts;
}

std::string AllergenNames(const store::MarkTable& marks, const ItemMarks& item) {
  // Tested first, so a stated absence of allergens is kept apart from an empty list, which gives
  // "keine Angabe".
  if (item.noAllergens) return std::string(kNoAllergens);
  std::vector<std::string_view> names;
  for (const store::Allergen* allergen : store::AllergensOf(marks, item)) names.push_back(allergen->text.View());
  return names.empty() ? std::string(kNotStated) : Joined(names);
}

std::string AdditiveNames(const store::MarkTable& marks, const ItemMarks& item) {
  std::vector<std::string_view> names;
  for (const store::Additive* additive : store::AdditivesOf(marks, item)) names.push_back(additive->text.View());
  return Joined(names);
}

// Words gather in line until the next one no longer fits. With width 10, "Gluten Ei Milch" gives
// "Gluten Ei" (9 characters) and "Milch", as 9 + 1 + 5 is over 10. Width must be at least 1, since
// long words are cut by that many characters at a time.
std::vector<std::string> WrapAtBlanks(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  const auto addWord = [&](std::string_view word) {
    if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(std::exchange(line, {}));
    // A word longer than width has already pushed out the line before it, so its pieces follow in
    // order. With width 4, "abcdefghij" gives "abcd" and "efgh", and "ij" stays in line, where the
    // next word may join it.
    for (; word.size() > width; word.remove_prefix(width)) lines.emplace_back(word.substr(0, width));
    if (!line.empty()) line += ' ';
    line += word;
  };
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    // Blanks in a row give an empty word, which is skipped, so they shrink to one blank and make
    // no empty lines.
    if (end > at) addWord(text.substr(at, end - at));
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string Shortened(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  // The dots count towards the width: with width 10, seven characters of the text are kept.
  return std::string(text.substr(0, width - kEllipsis.size())) + std::string(kEllipsis);
}

}  // namespace allergens
