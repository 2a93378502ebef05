/*
 * Asks for a search text and steps through the matching items in slot order. The text serves
 * twice: as a piece of an item's first line and, where it reads as a whole number, as an item
 * number. Each hit is written into the record form and becomes currentSlot, which changing and
 * deleting then work on.
 */
#include "masterdata/item_search.h"

#include <string>

#include "base/cp437.h"
#include "console/field_editors.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "masterdata/item_form_layout.h"
#include "masterdata/item_operations.h"
#include "masterdata/item_screen.h"

namespace masterdata {

namespace {

using console::KeyCode;
using base::operator""_cp;

constexpr std::string_view kAskText = "Geben Sie den Suchbegriff ein !"_cp;
constexpr std::string_view kHitKeys = "F2: Ändern/Löschen         F4: Weitersuchen          F10: Abbruch"_cp;
constexpr std::string_view kNoMoreHits = "Kein oder kein weiterer Datensatz gefunden !"_cp;
constexpr std::size_t kMessageWidth = 65;

// The prompt over the form's first row.
constexpr int kSearchTextWidth = 20;
constexpr int kPromptAndFieldWidth = 41;

// Any value above this equals no item number; digits beyond it are not added.
constexpr int kLargestSearchNumber = 99999;

// The text fields of the record form over their full widths, so that
// nothing of the previous hit stays.
void BlankTextFields(pc::TextConsole& console) {
  console::WriteAt(console, item_form::kFirstRowBlankColumn, item_form::kFirstRow,
                   std::string(item_form::kFirstRowBlankWidth, ' '));
  console::WriteAt(console, item_form::kTextColumn, item_form::kText2Row, std::string(item_form::kLineWidth, ' '));
  console::WriteAt(console, item_form::kTextColumn, item_form::kText3Row, std::string(item_form::kLineWidth, ' '));
}

void ShowHit(screen_base::ProgramContext& context, int slot) {
  context.currentSlot = slot;
  WriteItemMessage(context, kHitKeys);
  DrawItemFormLabels(context);
  // ShowItemRecord writes the texts without filling them up, so the blanks have to go first.
  BlankTextFields(context.console());
  ShowItemRecord(context, slot);
}

std::string AskSearchText(screen_base::ProgramContext& context) {
  WriteItemMessage(context, console::PadRight(kAskText, kMessageWidth));
  std::string text;
  console::EditTextField(context.machine, item_form::kTextColumn, item_form::kFirstRow, kSearchTextWidth,
                         "Text: ", text);
  console::WriteAt(context.console(), item_form::kTextColumn, item_form::kFirstRow,
                   std::string(kPromptAndFieldWidth, ' '));
  return text;
}

}  // namespace

int SearchNumber(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  int sign = 1;
  if (text[at] == '+' || text[at] == '-') {
    if (text[at] == '-') sign = -1;
    ++at;
  }
  // A sign with nothing after it is no number.
  if (at == text.size()) return 0;
  int value = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c < '0' || c > '9') return 0;
    // The limit is checked after each digit, so value is at most 99999 before this step and 99999
    // * 10 + 9 = 999999 after it. However long the text is, a 32-bit int does not overflow.
    value = value * 10 + (c - '0');
    if (value > kLargestSearchNumber) return 0;
  }
  // "-12" gives -12, which FindNextItem never compares with an item number, as it does so only
  // above 0. The text "-12" is still looked for in the first lines.
  return sign * value;
}

int FindNextItem(const decltype(store::Tables::items)& items, std::string_view text, int number, int firstSlot) {
  for (int slot = firstSlot; slot <= store::kItemSlots; ++slot) {
    const store::ItemEntry& item = items[slot];
    if (item.number == 0) continue;
    if (item.text1.View().find(text) != std::string_view::npos) return slot;
    if (number > 0 && item.number == number) return slot;
  }
  return 0;
}

void SearchItems(screen_base::ProgramContext& context) {
  const std::string text = AskSearchText(context);
  // An empty text is contained in every first line, so each occupied slot would be a hit.
  if (text.empty()) return;
  const int number = SearchNumber(text);
  int slot = 1;
  while ((slot = FindNextItem(context.tables().items, text, number, slot)) != 0) {
    ShowHit(context, slot);
    KeyCode ownKey = 0;
    ownKey = console::ReadKeyUntil(context.machine.keyboard, {console::kF2, console::kF4, console::kF10});
    if (ownKey == console::kF2) {
      // Shows the same record again and asks there whether to change or delete it. The search is
      // not resumed afterwards.
      ShowExistingItem(context);
      return;
    }
    if (ownKey == console::kF10) return;
    // Without this step the next scan would find the same hit again. After a hit in slot 999 it
    // starts at 1000 and returns 0 at once.
    ++slot;
  }
  WriteItemMessage(context, console::PadRight(kNoMoreHits, kMessageWidth));
  console::Beep(context.machine);
  context.lastKey = context.ReadKey();
}

}  // namespace masterdata
