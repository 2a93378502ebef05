#include "store/marks_file.h"

#include <charconv>
#include <optional>

#include "store/data_file_names.h"
#include "store/line_reader.h"
#include "store/line_writer.h"
#include "store/run_time_error.h"

namespace store {

namespace {

constexpr std::string_view kAllergenSection = "Allergene";
constexpr std::string_view kAdditiveSection = "Zusatzstoffe";
constexpr std::string_view kItemSection = "Speisen";
constexpr std::string_view kNoAllergensWord = "keine";
constexpr char kFieldSeparator = ';';
constexpr char kCodeSeparator = ',';
// An item line: the slot, the number, the allergens, the additives, the
// first line.
constexpr std::size_t kItemLineMaximum = 3 + 1 + 3 + 1 + kAllergenCount * 3 + 1 + kMaxAdditives * 3 + 1 + 40;

// ---- writing ----

void WriteCodeLists(LineWriter& out, const MarkTable& marks) {
  out.TextLine(kAllergenSection);
  for (const Allergen& allergen : marks.allergens) out.TextLine(allergen.code.Str() + " " + allergen.text.Str());
  out.TextLine(kAdditiveSection);
  for (const int place : AdditivesInNumberOrder(marks)) {
    const Additive& additive = marks.additives[static_cast<std::size_t>(place)];
    out.TextLine(std::to_string(additive.number) + " " + additive.text.Str());
  }
}

std::string AllergenField(const MarkTable& marks, const ItemMarks& item) {
  if (item.noAllergens) return std::string(kNoAllergensWord);
  ItemMarks allergensOnly = item;
  allergensOnly.additives = 0;
  return MarkCodes(marks, allergensOnly);
}

std::string AdditiveField(const MarkTable& marks, const ItemMarks& item) {
  ItemMarks additivesOnly = item;
  additivesOnly.allergens = 0;
  return MarkCodes(marks, additivesOnly);
}

// ---- reading ----

class MarksReader {
 public:
  MarksReader(std::string_view bytes, Tables& tables)
      : in_(bytes, std::string(kMarksFileName)), tables_(tables), marks_(tables.marks) {}

  MarksFileLoad Read() {
    marks_.recorded.clear();
    std::fill(marks_.items.begin(), marks_.items.end(), ItemMarks{});
    ExpectLine(kAllergenSection);
    for (Allergen& allergen : marks_.allergens) ReadAllergen(allergen);
    ExpectLine(kAdditiveSection);
    ReadAdditives();
    CheckCodes();
    while (!in_.AtEnd()) ReadItem(in_.TextLine(kItemLineMaximum + 1));
    return load_;
  }

 private:
  void ExpectLine(std::string_view text) {
    if (in_.TextLine(text.size() + 1) != text) Fail("expected \"" + std::string(text) + "\"");
  }

  [[noreturn]] void Fail(const std::string& cause) const { in_.Fail(RunTimeError::kRangeCheck, cause); }

  // The code or number before the first blank, and the text after it.
  std::pair<std::string_view, std::string_view> CodeAndText(std::string_view line) const {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank == 0 || blank + 1 == line.size() ||
        line.size() - blank - 1 > kMaxMarkText)
      Fail("expected a code, one blank and a text of up to 40 characters");
    return {line.substr(0, blank), line.substr(blank + 1)};
  }

  void ReadAllergen(Allergen& allergen) {
    const auto [code, text] = CodeAndText(in_.TextLine(kMaxMarkText + kMaxMarkCodeLength + 2));
    if (code.size() > kMaxMarkCodeLength) Fail("expected an allergen's code of 1 or 2 characters");
    allergen = {code, text};
  }

  void ReadAdditives() {
    marks_.additives = {};
    for (std::size_t place = 0;; ++place) {
      const std::string_view line = in_.TextLine(kMaxMarkText + 4);
      if (line == kItemSection) return;
      if (place == marks_.additives.size()) Fail("expected \"Speisen\" after at most 20 additives");
      const auto [number, text] = CodeAndText(line);
      const std::optional<int> value = Number(number);
      if (!value || *value > kLargestAdditiveNumber || *value == 0) Fail("expected an additive's number of 1 to 99");
      marks_.additives[place] = {static_cast<std::uint8_t>(*value), text};
    }
  }

  // Each code and number once, as the editing of the lists keeps them.
  void CheckCodes() const {
    for (int index = 0; index < kAllergenCount; ++index) {
      if (!AllergenCodeFits(marks_, marks_.allergens[static_cast<std::size_t>(index)].code.View(), index))
        in_.Fail(RunTimeError::kRangeCheck, "allergen code used twice or not allowed");
    }
    for (int place = 0; place < kMaxAdditives; ++place) {
      const int number = marks_.additives[static_cast<std::size_t>(place)].number;
      if (number != 0 && !AdditiveNumberFits(marks_, number, place))
        in_.Fail(RunTimeError::kRangeCheck, "additive number used twice");
    }
  }

  static std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '-') return std::nullopt;
    return value;
  }

  // The next field of an item line up to its separator.
  std::string_view Field(std::string_view& rest) const {
    const std::size_t end = rest.find(kFieldSeparator);
    if (end == std::string_view::npos) Fail("expected slot;number;allergens;additives;first line");
    const std::string_view field = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return field;
  }

  int BoundedNumber(std::string_view text, int lowest, int highest, const char* what) const {
    const std::optional<int> value = Number(text);
    if (!value || *value < lowest || *value > highest) Fail(std::string("expected ") + what);
    return *value;
  }

  // Calls take with each code of a comma-separated field.
  template <typename Take>
  void ForEachCode(std::string_view field, Take take) const {
    while (!field.empty()) {
      const std::size_t end = field.find(kCodeSeparator);
      const std::string_view code = field.substr(0, end);
      if (code.empty()) Fail("expected codes separated by single commas");
      take(code);
      if (end == std::string_view::npos) return;
      field.remove_prefix(end + 1);
      if (field.empty()) Fail("expected codes separated by single commas");
    }
  }

  void ReadAllergens(std::string_view field, ItemMarks& item) const {
    if (field == kNoAllergensWord) {
      item.noAllergens = true;
      return;
    }
    ForEachCode(field, [&](std::string_view code) {
      const std::optional<int> index = FindAllergen(marks_, code);
      if (!index) Fail("allergen code \"" + std::string(code) + "\" is not in the list");
      item.allergens |= static_cast<std::uint16_t>(1U << *index);
    });
  }

  void ReadAdditiveNumbers(std::string_view field, ItemMarks& item) const {
    ForEachCode(field, [&](std::string_view text) {
      const std::optional<int> number = Number(text);
      const std::optional<int> place = number ? FindAdditive(marks_, *number) : std::nullopt;
      if (!place) Fail("additive number \"" + std::string(text) + "\" is not in the list");
      item.additives |= 1U << *place;
    });
  }

  void ReadItem(std::string_view line) {
    if (line.size() > kItemLineMaximum) Fail("item line too long");
    std::string_view rest = line;
    const int slot = BoundedNumber(Field(rest), 1, kItemSlots, "a slot of 1 to 999");
    if (slot <= lastSlot_) Fail("slots must ascend");
    lastSlot_ = slot;
    const int number = BoundedNumber(Field(rest), 0, kItemSlots, "an item number of 0 to 999");
    ItemMarks item;
    ReadAllergens(Field(rest), item);
    ReadAdditiveNumbers(Field(rest), item);
    if (rest.size() > 40) Fail("first line longer than 40 characters");
    if (!item.Any()) Fail("expected at least one mark");
    const ItemEntry& entry = tables_.items[slot];
    if (entry.number == 0) {
      ++load_.entriesOfFreeSlots;
      return;
    }
    const bool matches = entry.number == number && entry.text1.View() == rest;
    item.state = matches ? ItemMarks::State::kConfirmed : ItemMarks::State::kUnconfirmed;
    marks_.items[slot] = item;
    if (!matches) marks_.recorded[slot] = {static_cast<std::uint16_t>(number), ShortText<40>(rest)};
  }

  LineReader in_;
  Tables& tables_;
  MarkTable& marks_;
  int lastSlot_ = 0;
  MarksFileLoad load_;
};

}  // namespace

std::string FormatMarksFile(const Tables& tables) {
  const MarkTable& marks = tables.marks;
  LineWriter out(4096);
  WriteCodeLists(out, marks);
  out.TextLine(kItemSection);
  for (int slot = 1; slot <= kItemSlots; ++slot) {
    const ItemMarks& item = marks.items[slot];
    if (item.state == ItemMarks::State::kNone) continue;
    const auto recorded = marks.recorded.find(slot);
    const ItemEntry& entry = tables.items[slot];
    const std::uint16_t number = recorded != marks.recorded.end() ? recorded->second.number : entry.number;
    const std::string_view text1 =
        recorded != marks.recorded.end() ? recorded->second.text1.View() : entry.text1.View();
    std::string line = std::to_string(slot);
    line += kFieldSeparator;
    line += std::to_string(number);
    line += kFieldSeparator;
    line += AllergenField(marks, item);
    line += kFieldSeparator;
    line += AdditiveField(marks, item);
    line += kFieldSeparator;
    line += text1;
    out.TextLine(line);
  }
  return out.Take();
}

MarksFileLoad ParseMarksFile(std::string_view bytes, Tables& tables) { return MarksReader(bytes, tables).Read(); }

}  // namespace store
