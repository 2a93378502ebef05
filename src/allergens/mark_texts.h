#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/tables.h"

namespace allergens {

// What the screens and the printout of the marks say about an item, as
// CP437 text.

// The codes of the marks as MarkCodes gives them, "keine" before the
// additives' numbers in place of the allergens ("keine,2").
std::string CodesWithNone(const store::MarkTable& marks, const store::ItemMarks& item);

// The marks column of the list of all items: the codes of confirmed marks
// ("A,C,G,2", "keine" in place of the allergens), "nicht bestätigt", the
// visible missing marker for a dish without marks, and nothing for an item
// that needs none.
std::string MarksColumnText(const store::Tables& tables, int slot);

// The dishes whose marks are not yet entered, and the items whose entry
// waits for its confirmation.
struct MarksCounts {
  int missing = 0;
  int unconfirmed = 0;
  friend bool operator==(const MarksCounts&, const MarksCounts&) = default;
};
MarksCounts CountMarks(const store::Tables& tables);

// The allergens' texts joined by ", " ("Gluten, Ei, Milch"), "keine
// Allergene", or "keine Angabe" when the marks name additives alone.
std::string AllergenNames(const store::MarkTable& marks, const store::ItemMarks& item);
// The additives' texts in number order, joined by ", "; empty for none.
std::string AdditiveNames(const store::MarkTable& marks, const store::ItemMarks& item);

// The text in lines of at most width characters, broken at blanks; a word
// longer than width is broken at the width.
std::vector<std::string> WrapAtBlanks(std::string_view text, std::size_t width);

// The text cut to width, its end replaced by "..." when it is longer.
// Pre: width >= 3.
std::string Shortened(std::string_view text, std::size_t width);

}  // namespace allergens
