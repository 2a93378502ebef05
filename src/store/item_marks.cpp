/*
 * Answers questions about marks and changes them in a MarkTable the caller owns; the only data
 * kept here are the default lists. An item's marks are bit masks over the places of the two lists,
 * and codes and legends are worked out from them each time they are asked for. MarkCodes and
 * MarkLegend both go through AllergensOf and AdditivesOf, so codes and their explanations come in
 * one order. SwitchMark edits a set of marks by itself, and ConfirmItemMarks puts such a set into
 * its slot and gives it its state.
 */
#include "store/item_marks.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "base/ascii_case.h"
#include "base/cp437.h"
#include "store/tables.h"

namespace store {

namespace {

// Row i becomes allergen i and so bit i of ItemMarks::allergens; moving a row would make the same
// bit name another allergen.
constexpr std::array<std::pair<std::string_view, std::string_view>, kAllergenCount> kLawAllergens = {{
    {"A", "Gluten"},
    {"B", "Krebstiere"},
    {"C", "Ei"},
    {"D", "Fisch"},
    {"E", "Erdnüsse"},
    {"F", "Soja"},
    {"G", "Milch"},
    {"H", "Schalenfrüchte"},
    {"L", "Sellerie"},
    {"M", "Senf"},
    {"N", "Sesam"},
    {"O", "Sulfite"},
    {"P", "Lupinen"},
    {"R", "Weichtiere"},
}};

constexpr std::array<std::string_view, 12> kAdditiveClasses = {
    "mit Farbstoff",
    "mit Konservierungsstoff",
    "mit Antioxidationsmittel",
    "mit Geschmacksverstärker",
    "geschwefelt",
    "geschwärzt",
    "gewachst",
    "mit Phosphat",
    "mit Süßungsmittel",
    "enthält eine Phenylalaninquelle",
    "koffeinhaltig",
    "chininhaltig",
};
static_assert(kAdditiveClasses.size() <= kMaxAdditives);

constexpr std::string_view kBlankLineWord = "Leerzeile";
constexpr std::string_view kNoAllergensCode = "0";

// The value of a text of one or two decimal digits, as an additive's number
// is typed and as an allergen's code may read; nothing for any other text.
std::optional<int> DigitsValue(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The cast matters where char is signed: CP437 letters from 0x80 up, such as Ä, would be negative
// and fail the test against the blank. 0xFF is CP437's no-break space, and a comma would split a
// code in the list MarkCodes makes.
bool IsCodeCharacter(char c) {
  const auto value = static_cast<unsigned char>(c);
  return value > ' ' && value != 0x7F && value != 0xFF && c != ',' && c != ';';
}

// The lists of a new data set, in CP437, made once: every start and every
// save looks at them.
struct CodeLists {
  std::array<Allergen, kAllergenCount> allergens;
  std::array<Additive, kMaxAdditives> additives;
};

const CodeLists& DefaultCodeLists() {
  static const CodeLists lists = [] {
    CodeLists made{};
    for (std::size_t i = 0; i < kLawAllergens.size(); ++i) {
      made.allergens[i] = {ShortText<kMaxMarkCodeLength>(kLawAllergens[i].first),
                           ShortText<kMaxMarkText>(base::Utf8ToCp437(kLawAllergens[i].second))};
    }
    for (std::size_t i = 0; i < kAdditiveClasses.size(); ++i) {
      // Numbers begin at 1 because 0 marks a free place; the places behind the last class keep the
      // 0 from CodeLists{}.
      made.additives[i] = {static_cast<std::uint8_t>(i + 1),
                           ShortText<kMaxMarkText>(base::Utf8ToCp437(kAdditiveClasses[i]))};
    }
    return made;
  }();
  return lists;
}

}  // namespace

void SetDefaultMarks(MarkTable& marks) {
  marks.allergens = DefaultCodeLists().allergens;
  marks.additives = DefaultCodeLists().additives;
  marks.items = {};
  // UnconfirmedMarksCount counts these entries, so they have to go together with the marks.
  marks.recorded.clear();
}

bool MarksInUse(const MarkTable& marks) {
  if (std::ranges::any_of(marks.items, [](const ItemMarks& item) { return item.state != ItemMarks::State::kNone; }))
    return true;
  return marks.allergens != DefaultCodeLists().allergens || marks.additives != DefaultCodeLists().additives;
}

std::vector<int> AdditivesInNumberOrder(const MarkTable& marks) {
  std::vector<int> places;
  for (int place = 0; place < kMaxAdditives; ++place) {
    if (marks.additives[static_cast<std::size_t>(place)].number != 0) places.push_back(place);
  }
  // Sorts places by the number each holds: numbers 7, 0, 3 in places 0 to 2 give 2, 0.
  std::ranges::sort(places, {}, [&](int place) { return marks.additives[static_cast<std::size_t>(place)].number; });
  return places;
}

std::optional<int> FindAllergen(const MarkTable& marks, std::string_view code) {
  for (int index = 0; index < kAllergenCount; ++index) {
    if (base::EqualIgnoringAsciiCase(marks.allergens[static_cast<std::size_t>(index)].code.View(), code)) return index;
  }
  return std::nullopt;
}

std::optional<int> FindAdditive(const MarkTable& marks, int number) {
  // Without this, 0 would find the first free place.
  if (number <= 0) return std::nullopt;
  for (int place = 0; place < kMaxAdditives; ++place) {
    if (marks.additives[static_cast<std::size_t>(place)].number == number) return place;
  }
  return std::nullopt;
}

// The pointers lead into marks, so the table has to outlive the result.
std::vector<const Allergen*> AllergensOf(const MarkTable& marks, const ItemMarks& item) {
  std::vector<const Allergen*> named;
  for (int index = 0; index < kAllergenCount; ++index) {
    if (item.HasAllergen(index)) named.push_back(&marks.allergens[static_cast<std::size_t>(index)]);
  }
  return named;
}

std::vector<const Additive*> AdditivesOf(const MarkTable& marks, const ItemMarks& item) {
  std::vector<const Additive*> named;
  if (item.additives == 0) return named;
  for (const int place : AdditivesInNumberOrder(marks)) {
    if (item.HasAdditive(place)) named.push_back(&marks.additives[static_cast<std::size_t>(place)]);
  }
  return named;
}

// With the default lists, allergen bits 0 and 2 and additive bit 1 give "A,C,2".
std::string MarkCodes(const MarkTable& marks, const ItemMarks& item) {
  std::string codes;
  const auto add = [&](std::string_view code) {
    if (!codes.empty()) codes += ',';
    codes += code;
  };
  for (const Allergen* allergen : AllergensOf(marks, item)) add(allergen->code.View());
  for (const Additive* additive : AdditivesOf(marks, item)) add(std::to_string(additive->number));
  return codes;
}

std::string ConfirmedMarkCodes(const MarkTable& marks, int slot) {
  const ItemMarks& item = marks.items[slot];
  return item.state == ItemMarks::State::kConfirmed ? MarkCodes(marks, item) : std::string();
}

std::vector<std::string> MarkLegend(const MarkTable& marks, std::span<const int> slots) {
  ItemMarks used;
  for (const int slot : slots) {
    const ItemMarks& item = marks.items[slot];
    if (item.state != ItemMarks::State::kConfirmed) continue;
    // Joining the masks first explains each code once, however many of the slots use it.
    used.allergens |= item.allergens;
    used.additives |= item.additives;
  }
  std::vector<std::string> legend;
  for (const Allergen* allergen : AllergensOf(marks, used))
    legend.push_back(allergen->code.Str() + " " + allergen->text.Str());
  for (const Additive* additive : AdditivesOf(marks, used))
    legend.push_back(std::to_string(additive->number) + " " + additive->text.Str());
  return legend;
}

void ConfirmItemMarks(MarkTable& marks, int slot, const ItemMarks& item) {
  marks.recorded.erase(slot);
  ItemMarks& entry = marks.items[slot];
  entry = item;
  // Replaces whatever state the caller's marks had. "keine" alone counts as a mark and is kept as
  // confirmed.
  entry.state = item.Any() ? ItemMarks::State::kConfirmed : ItemMarks::State::kNone;
  if (entry.state == ItemMarks::State::kNone) entry = {};
}

void RemoveItemMarks(MarkTable& marks, int slot) {
  marks.recorded.erase(slot);
  marks.items[slot] = {};
}

// Counts recorded and not the states, so code that sets kUnconfirmed has to enter the slot in
// recorded too.
int UnconfirmedMarksCount(const MarkTable& marks) { return static_cast<int>(marks.recorded.size()); }

bool NeedsMarks(const ItemEntry& item) {
  return item.number != 0 && item.group != kTextLineGroup && !item.text1.View().starts_with(kBlankLineWord);
}

CodeConflict AllergenCodeConflict(const MarkTable& marks, std::string_view code, int except) {
  if (code.empty() || code.size() > kMaxMarkCodeLength || !std::ranges::all_of(code, IsCodeCharacter))
    return CodeConflict::kForm;
  if (code == kNoAllergensCode) return CodeConflict::kKeptForNone;
  const std::optional<int> same = FindAllergen(marks, code);
  // An allergen may keep its own code; an except of -1 equals no index, so a match is then a
  // conflict.
  if (same && *same != except) return CodeConflict::kAllergenCode;
  // A code of digits is compared by value: "05" conflicts with additive 5, while "A5" has no value
  // and passes.
  const std::optional<int> number = DigitsValue(code);
  return number && FindAdditive(marks, *number) ? CodeConflict::kAdditiveNumber : CodeConflict::kNone;
}

bool AllergenCodeFits(const MarkTable& marks, std::string_view code, int except) {
  return AllergenCodeConflict(marks, code, except) == CodeConflict::kNone;
}

CodeConflict AdditiveNumberConflict(const MarkTable& marks, int number, int except) {
  if (number < 1 || number > kLargestAdditiveNumber) return CodeConflict::kForm;
  const std::optional<int> same = FindAdditive(marks, number);
  if (same && *same != except) return CodeConflict::kAdditiveNumber;
  // Comparing an empty optional with a number gives false, so codes with letters never match.
  const bool readsAsNumber = std::ranges::any_of(
      marks.allergens, [&](const Allergen& allergen) { return DigitsValue(allergen.code.View()) == number; });
  return readsAsNumber ? CodeConflict::kAllergenCode : CodeConflict::kNone;
}

int ItemsUsingAdditive(const MarkTable& marks, int place) {
  return static_cast<int>(
      std::ranges::count_if(marks.items, [&](const ItemMarks& item) { return item.HasAdditive(place); }));
}

bool SwitchMark(const MarkTable& marks, ItemMarks& item, std::string_view typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  // For "  a " both first and the last character that is no blank are at 2, so the length is 2 + 1
  // - 2 = 1.
  const std::string_view code = typed.substr(first, typed.find_last_not_of(' ') + 1 - first);
  if (code == kNoAllergensCode) {
    item.noAllergens = !item.noAllergens;
    if (item.noAllergens) item.allergens = 0;
    return true;
  }
  if (const std::optional<int> index = FindAllergen(marks, code)) {
    // Flips one bit: with only allergen 0 set (1), typing the code of allergen 2 gives 5, and
    // typing it again gives 1.
    item.allergens ^= static_cast<std::uint16_t>(1U << *index);
    // Switching the last allergen off does not turn "keine" on: having none marked is not yet the
    // statement that there is none.
    if (item.allergens != 0) item.noAllergens = false;
    return true;
  }
  const std::optional<int> number = DigitsValue(code);
  const std::optional<int> place = number ? FindAdditive(marks, *number) : std::nullopt;
  if (!place) return false;
  // Additives leave noAllergens alone, as "keine" speaks of allergens only.
  item.additives ^= 1U << *place;
  return true;
}

}  // namespace store
