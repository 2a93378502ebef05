/*
 * Asks for an item, lets the user switch its marks in the checklist and stores them, then asks for
 * the next one. Items are passed along as slots in the item table, with 0 meaning that none was
 * chosen, which also ends the outer loop. The item comes from a typed number or from a text search
 * reached with F4. Switching works on a copy of the marks; the table is changed and saved when the
 * checklist is left.
 */
#include "allergens/item_marking.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "allergens/marks_checklist.h"
#include "allergens/marks_frame.h"
#include "base/cp437.h"
#include "console/error_box.h"
#include "console/field_editors.h"
#include "console/keys.h"
#include "console/screen_cells.h"
#include "masterdata/item_operations.h"
#include "masterdata/item_search.h"
#include "screen_base/data_saving.h"

namespace allergens {

namespace {

using base::operator""_cp;
using console::KeyCode;
using namespace checklist;
namespace frame = marks_frame;

constexpr std::string_view kAskNote = "Nummer + ENTER: Speise wählen    F4: Suchen    0 oder ESC: Ende"_cp;
constexpr std::string_view kSearchNote = "Geben Sie den Suchbegriff ein !";
constexpr std::string_view kHitNote = "F2: Kennzeichnen    F4: Weitersuchen    F10: Abbruch";
constexpr std::string_view kNoMoreHitsNote = "Kein oder kein weiterer Datensatz gefunden !";
constexpr std::string_view kSwitchNote = "Code oder Nummer + ENTER: an / aus    ENTER oder ESC: speichern";
constexpr int kNumberWidth = 3;
constexpr int kSearchTextWidth = 20;

// F4 at the number prompt: the hits of the item screen's search one by one,
// each with its marks. The slot chosen with F2, 0 when the search ends
// without one.
int SearchItem(screen_base::ProgramContext& context) {
  WriteChecklistNote(context, kSearchNote);
  std::string text;
  console::EditTextField(context.machine, kPromptColumn, kItemRow, kSearchTextWidth, "Text: ", text);
  ClearChecklist(context);
  if (text.empty()) return 0;
  const int number = masterdata::SearchNumber(text);
  const auto& items = context.tables().items;
  // The condition moves slot to the next hit at or after it, and 0 ends the search. The increment
  // steps past the hit just shown: after a hit in slot 4, F4 searches on from slot 5; without it
  // the same hit would come up again.
  for (int slot = 1; (slot = masterdata::FindNextItem(items, text, number, slot)) != 0; ++slot) {
    const store::ItemMarks& marks = context.tables().marks.items[slot];
    // Without the code field, as a hit is only looked at here and its marks cannot be switched
    // yet.
    ShowChecklistItem(context, slot, marks, false);
    ShowChecklistMarks(context, marks);
    WriteChecklistNote(context, kHitNote);
    const KeyCode key =
        console::ReadKeyUntil(context.machine.keyboard, {console::kF2, console::kF4, console::kF10, console::kEscape});
    if (key == console::kF2) return slot;
    // F10 and ESC both give the search up and lead back to the number prompt.
    if (key != console::kF4) return 0;
  }
  // Reached without any hit as well as after F4 on the last one. The key is awaited so that the
  // note can be read, since AskItem clears the checklist and writes its own note next.
  ClearChecklist(context);
  WriteChecklistNote(context, kNoMoreHitsNote);
  console::Beep(context.machine);
  context.ReadKey();
  return 0;
}

// The slot of the item whose number is typed or found; 0 when the user
// leaves. A refused number stays in the field.
int AskItem(screen_base::ProgramContext& context) {
  // Kept outside the loop, so a number that no item has is still in the field after the beep.
  std::uint16_t number = 0;
  for (;;) {
    ClearChecklist(context);
    WriteChecklistNote(context, kAskNote);
    const KeyCode key = console::EditNumberField(context.machine, kPromptColumn, kItemRow, kNumberWidth, "Nr: ",
                                                 number, {console::kF4, console::kEscape});
    // Comes before the number is looked at, so F4 searches whatever has been typed so far.
    if (key == console::kF4) {
      if (const int slot = SearchItem(context); slot != 0) return slot;
      // A search left without a choice starts the prompt afresh.
      number = 0;
      continue;
    }
    if (number == 0) return 0;
    if (const int slot = masterdata::SlotOfNumber(context.tables(), number); slot != 0) return slot;
    console::Beep(context.machine);
  }
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The checklist of the slot until the marks are stored; the entry's marks,
// an unconfirmed one's too, are the first choice.
void MarkItem(screen_base::ProgramContext& context, int slot) {
  store::MarkTable& marks = context.tables().marks;
  // The copy takes up the switching, while marks stays the table in which SwitchMark looks up the
  // typed code.
  store::ItemMarks edited = marks.items[slot];
  WriteChecklistNote(context, kSwitchNote);
  for (;;) {
    ShowChecklistItem(context, slot, edited, true);
    ShowChecklistMarks(context, edited);
    std::string typed;
    const KeyCode key =
        console::EditCodeField(context.machine, kCodeColumn, kItemRow, kCodeWidth, typed, {console::kEscape});
    // Both ways out lead to the storing below, so there is none that drops the switched marks.
    // With ESC a code still in the field is not applied.
    if (key == console::kEscape || IsBlank(typed)) break;
    if (!store::SwitchMark(marks, edited, typed)) console::Beep(context.machine);
  }
  // Done even if nothing was switched, which is how an unconfirmed entry is accepted as it stands.
  // Storing has to come before saving, or the save would miss the new marks.
  store::ConfirmItemMarks(marks, slot, edited);
  screen_base::SaveCompletedOperation(context);
}

}  // namespace

void RunItemMarking(screen_base::ProgramContext& context) {
  console::CoveredArea covered(context.cells, context.console(), frame::kFrame.leftColumn,
                               frame::kFrame.RightColumn(), frame::kTopRow, frame::kBottomRow);
  DrawChecklist(context, kAskNote);
  while (const int slot = AskItem(context)) MarkItem(context, slot);
  covered.Restore();
  context.lastKey = 0;
}

}  // namespace allergens
