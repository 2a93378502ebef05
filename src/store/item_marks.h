#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/indexed_table.h"
#include "store/short_text.h"

namespace store {

struct ItemEntry;

// The allergens and additives the law asks a card to name, and which of
// them each item contains. The allergens are the 14 of the law, in the
// law's order, each with the code the house prints for it (1 or 2
// characters) and its text; the additives are the house's numbered classes,
// up to 20. An item's marks are kept by the positions in these lists, so
// that a new code or number for an allergen or additive keeps every item's
// marks.
inline constexpr int kAllergenCount = 14;
inline constexpr int kMaxAdditives = 20;
inline constexpr std::size_t kMaxMarkCodeLength = 2;
inline constexpr std::size_t kMaxMarkText = 40;
inline constexpr int kLargestAdditiveNumber = 99;
inline constexpr int kMarkedSlots = 999;  // the item slots

struct Allergen {
  ShortText<kMaxMarkCodeLength> code;
  ShortText<kMaxMarkText> text;
  friend bool operator==(const Allergen&, const Allergen&) = default;
};

// A place of the additive list; number 0 marks a free place. The places
// keep their order when an additive gets another number: the list is shown
// and printed in number order (AdditivesInNumberOrder).
struct Additive {
  std::uint8_t number = 0;
  ShortText<kMaxMarkText> text;
  friend bool operator==(const Additive&, const Additive&) = default;
};

// The marks of one item slot. "Not yet entered" and "contains none" differ:
// noAllergens is the mark "keine".
struct ItemMarks {
  enum class State : std::uint8_t {
    kNone,         // nothing entered for the slot
    kConfirmed,    // entered for the item that is in the slot
    kUnconfirmed,  // entered for an item of another number or first line
  };
  std::uint32_t additives = 0;  // bit i: the additive in place i
  std::uint16_t allergens = 0;  // bit i: allergen i of the list
  bool noAllergens = false;
  State state = State::kNone;

  bool HasAllergen(int index) const { return (allergens >> index) & 1U; }
  bool HasAdditive(int place) const { return (additives >> place) & 1U; }
  // Whether the marks name anything, "keine" included.
  bool Any() const { return additives != 0 || allergens != 0 || noAllergens; }
  friend bool operator==(const ItemMarks&, const ItemMarks&) = default;
};

// The item an unconfirmed entry was made for, as the marks file names it.
struct RecordedItem {
  std::uint16_t number = 0;
  ShortText<40> text1;
  friend bool operator==(const RecordedItem&, const RecordedItem&) = default;
};

struct MarkTable {
  std::array<Allergen, kAllergenCount> allergens;
  std::array<Additive, kMaxAdditives> additives;
  IndexedTable<ItemMarks, 1, kMarkedSlots> items;
  // For each unconfirmed entry, the item it was made for; written back as
  // it was, so that the entry stays unconfirmed until it is checked.
  std::map<int, RecordedItem> recorded;
  friend bool operator==(const MarkTable&, const MarkTable&) = default;
};

// The law's 14 allergens with the codex letters and German texts, the
// twelve additive classes numbered 1 to 12, no item marked.
void SetDefaultMarks(MarkTable& marks);
// Whether the table holds anything a new data set does not: an item's
// marks, or code lists of the house's own.
bool MarksInUse(const MarkTable& marks);

// The places of the additives in use, in ascending number.
std::vector<int> AdditivesInNumberOrder(const MarkTable& marks);
// The allergen whose code is the text, ignoring the case of ASCII letters.
std::optional<int> FindAllergen(const MarkTable& marks, std::string_view code);
std::optional<int> FindAdditive(const MarkTable& marks, int number);

// The allergens the marks name, in the list's order, and the additives, in
// number order; "keine" and the state add nothing.
std::vector<const Allergen*> AllergensOf(const MarkTable& marks, const ItemMarks& item);
std::vector<const Additive*> AdditivesOf(const MarkTable& marks, const ItemMarks& item);

// The codes of the marks as a card prints them: the allergens in the list's
// order, then the additives in number order, joined by commas ("A,C,G,2").
// "keine" and the state add nothing.
std::string MarkCodes(const MarkTable& marks, const ItemMarks& item);
// The codes of the slot's marks when they are confirmed, else nothing.
std::string ConfirmedMarkCodes(const MarkTable& marks, int slot);
// The explanation of every code the confirmed marks of the slots use, in
// the order of MarkCodes, each as code, blank, text ("A Gluten").
std::vector<std::string> MarkLegend(const MarkTable& marks, std::span<const int> slots);

// The slot's marks, confirmed for the item now in it; marks that name
// nothing remove the entry.
void ConfirmItemMarks(MarkTable& marks, int slot, const ItemMarks& item);
// A deleted item's marks, or an entry left in a slot a new item takes:
// marks never pass to another item.
void RemoveItemMarks(MarkTable& marks, int slot);
int UnconfirmedMarksCount(const MarkTable& marks);

// Whether an item is a dish or drink that needs marks: not a text line
// (group 35) and not an empty line ("Leerzeile").
bool NeedsMarks(const ItemEntry& item);

// Why a code or number may not stand for an allergen or additive.
enum class CodeConflict : std::uint8_t {
  kNone,
  kForm,            // not 1 or 2 printable characters without blank, comma or semicolon; not 1 to 99
  kKeptForNone,     // "0", which the checklist keeps for "keine"
  kAllergenCode,    // another allergen's code, in any case, or one that reads as the number
  kAdditiveNumber,  // another additive's number, or the number the code reads as
};

// Whether a code may stand for an allergen beside the other codes and the
// additives' numbers: 1 or 2 printable characters, no blank, comma or
// semicolon, not "0" (which the checklist keeps for "keine"), no number of
// an additive, no other allergen's code in any case. except: the
// allergen's own index, or -1.
CodeConflict AllergenCodeConflict(const MarkTable& marks, std::string_view code, int except);
bool AllergenCodeFits(const MarkTable& marks, std::string_view code, int except);
// Whether a number may stand for an additive: 1 to 99, no other additive's
// number, no allergen's code that reads as the number ("5" or "05"), as
// the allergens' rule refuses those codes. except: the additive's own
// place, or -1.
CodeConflict AdditiveNumberConflict(const MarkTable& marks, int number, int except);

// How many item slots have the additive in the place among their marks,
// unconfirmed ones included.
int ItemsUsingAdditive(const MarkTable& marks, int place);

// The checklist's switch: the typed code of an allergen (in any case) or
// number of an additive turns it on or off; "0" turns "keine" on or off.
// "keine" and the allergens exclude each other: turning one on turns the
// other off. Blanks around the typed text do not count. False, and the
// marks as they were, for a text that names nothing.
bool SwitchMark(const MarkTable& marks, ItemMarks& item, std::string_view typed);

}  // namespace store
