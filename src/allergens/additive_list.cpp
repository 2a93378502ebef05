/*
 * Lets the user add, renumber, reword and delete the additives in the mark table on one screen.
 * RunAdditiveList redraws the list, asks for a number and passes it to EditAdditive when an
 * additive has it, otherwise to AddAdditive. Both change the table only after their last question,
 * so giving up midway leaves it as it was. A completed change is saved at once, while a refused or
 * abandoned one returns without saving. A place is an index into marks.additives and differs from
 * the number the user sees.
 */
#include "allergens/additive_list.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "allergens/code_list_frame.h"
#include "allergens/mark_texts.h"
#include "allergens/marks_frame.h"
#include "base/cp437.h"
#include "console/error_box.h"
#include "console/field_editors.h"
#include "console/text_format.h"
#include "screen_base/data_saving.h"

namespace allergens {

namespace {

using base::operator""_cp;
using namespace code_list;
namespace frame = marks_frame;

constexpr std::string_view kTitle = "Zusatzstoffe";
constexpr std::string_view kChoice = "Welche Nummer wollen Sie ändern oder neu anlegen:"_cp;
constexpr std::string_view kEndHint = "ENTER = Ende";
constexpr std::string_view kNumberQuestion = "Nummer (1-99):";
constexpr std::string_view kTextQuestion = "Text:";
constexpr std::string_view kDeleteHint = "leer = löschen"_cp;
constexpr std::string_view kGiveUpHint = "ESC = unverändert"_cp;
constexpr std::string_view kListFull = "Die Liste ist voll: 20 Zusatzstoffe.";
constexpr int kNumberWidth = 2;

// Two columns of ten, rows 7..16, and the count of places in use on row 20.
constexpr int kColumnRows = 10;
constexpr std::size_t kColumnWidth = frame::kInnerWidth / 2;
// The 5 columns before the text are a blank, the two-digit number and two blanks, as AdditiveCell
// builds them.
constexpr std::size_t kTextWidth = kColumnWidth - 5;
constexpr int kCountRow = kFirstListRow + kListRows - 1;
// Two columns must hold a full table, and the ten rows must end above the count, which takes the
// last list row.
static_assert(2 * kColumnRows == store::kMaxAdditives && kColumnRows < kListRows);

// Pads each half to the same width as the cells of ShowAdditives, so that the headings stand above
// their columns.
std::string Heading() {
  const std::string column = console::PadRight(" Nr.  Text", kColumnWidth);
  return column + column;
}

// " 12  mit Phosphat", cut to its column.
std::string AdditiveCell(const store::Additive& additive) {
  return " " + console::RightAligned(additive.number, 2) + "  " + Shortened(additive.text.View(), kTextWidth);
}

// The list runs down the left column first: row 0 shows the entries 0 and 10 of the number order,
// row 9 the entries 9 and 19. Positions past the end are written as blanks, which wipes what a
// deleted additive left on the screen.
void ShowAdditives(screen_base::ProgramContext& context) {
  const store::MarkTable& marks = context.tables().marks;
  const std::vector<int> places = store::AdditivesInNumberOrder(marks);
  for (std::size_t row = 0; row < kColumnRows; ++row) {
    std::string text;
    for (const std::size_t index : {row, row + kColumnRows}) {
      const std::string cell =
          index < places.size() ? AdditiveCell(marks.additives[static_cast<std::size_t>(places[index])]) : "";
      text += console::PadRight(cell, kColumnWidth);
    }
    WriteRow(context, kFirstListRow + static_cast<int>(row), text);
  }
  WriteRow(context, kCountRow,
           " " + std::to_string(places.size()) + " von " + std::to_string(store::kMaxAdditives) + std::string(" Plätzen belegt"_cp));
}

std::string RefusalOf(store::CodeConflict conflict) {
  switch (conflict) {
    case store::CodeConflict::kForm:
      return "Die Nummer ist 1 bis 99.";
    case store::CodeConflict::kAdditiveNumber:
      return "Die Nummer hat schon ein anderer Zusatzstoff.";
    case store::CodeConflict::kAllergenCode:
      return "Die Nummer ist der Code eines Allergens.";
    case store::CodeConflict::kKeptForNone:
    case store::CodeConflict::kNone:
      break;
  }
  return {};
}

// The additive's number as the user leaves it, once it fits; nothing when
// ESC gives the change up.
std::optional<std::uint8_t> AskNumber(screen_base::ProgramContext& context, int place) {
  const store::MarkTable& marks = context.tables().marks;
  for (;;) {
    // Read from the table again in each round, so after a refusal the field starts with the stored
    // number, not the refused one.
    std::uint8_t number = marks.additives[static_cast<std::size_t>(place)].number;
    const int column = WritePrompt(context, kNumberQuestion, kGiveUpHint);
    const console::KeyCode key =
        console::EditByteField(context.machine, column, kPromptRow, kNumberWidth, "", number, {console::kEscape});
    // Tested before the conflict check, so ESC gets out even when the number in the field would be
    // refused.
    if (key == console::kEscape) return std::nullopt;
    const store::CodeConflict conflict = store::AdditiveNumberConflict(marks, number, place);
    if (conflict == store::CodeConflict::kNone) return number;
    ShowRefusal(context, RefusalOf(conflict));
  }
}

// A text of blanks only comes back empty, which EditAdditive takes as a wish to delete and
// AddAdditive as giving up.
std::string AskText(screen_base::ProgramContext& context, std::string_view old, std::string_view hint) {
  std::string text(old);
  const int column = WritePrompt(context, kTextQuestion, hint);
  console::EditTextField(context.machine, column, kPromptRow, static_cast<int>(store::kMaxMarkText), "", text);
  return WithoutTrailingBlanks(text);
}

std::string InUseRefusal(int number, int items) {
  return "Zusatzstoff " + std::to_string(number) + " ist bei " + std::to_string(items) +
         (items == 1 ? " Speise" : " Speisen") + std::string(" eingetragen und wird nicht gelöscht."_cp);
}

void EditAdditive(screen_base::ProgramContext& context, int place) {
  store::Additive& additive = context.tables().marks.additives[static_cast<std::size_t>(place)];
  const std::optional<std::uint8_t> number = AskNumber(context, place);
  // Removes a refusal AskNumber may have left, on the ESC path too.
  ClearMessage(context);
  if (!number) return;
  const std::string text = AskText(context, additive.text.View(), kDeleteHint);
  if (!text.empty()) {
    // Number and text are stored together; until here the new number exists only in the local
    // variable.
    additive = {*number, std::string_view(text)};
  } else if (const int items = store::ItemsUsingAdditive(context.tables().marks, place); items != 0) {
    // additive.number is still the stored one: if the user changed 12 to 15 and then emptied the
    // text, the refusal names 12. The new number is dropped, as nothing has been written to the
    // table.
    ShowRefusal(context, InUseRefusal(additive.number, items));
    return;
  } else {
    additive = {};
  }
  screen_base::SaveCompletedOperation(context);
}

// Number 0 marks a free place. The first one is taken, so a place freed by a deletion is used
// again.
std::optional<int> FreePlace(const store::MarkTable& marks) {
  const auto free = std::ranges::find(marks.additives, 0, &store::Additive::number);
  if (free == marks.additives.end()) return std::nullopt;
  return static_cast<int>(free - marks.additives.begin());
}

void AddAdditive(screen_base::ProgramContext& context, std::uint8_t number) {
  store::MarkTable& marks = context.tables().marks;
  // -1 stands for no place, since the new additive has none yet; EditAdditive's check passes the
  // place being edited instead.
  const store::CodeConflict conflict = store::AdditiveNumberConflict(marks, number, -1);
  if (conflict != store::CodeConflict::kNone) {
    ShowRefusal(context, RefusalOf(conflict));
    return;
  }
  // Looked up before the text question, so that the user does not type a text for which there is
  // no room.
  const std::optional<int> place = FreePlace(marks);
  if (!place) {
    ShowRefusal(context, kListFull);
    return;
  }
  const std::string text = AskText(context, "", "");
  if (text.empty()) return;
  marks.additives[static_cast<std::size_t>(*place)] = {number, std::string_view(text)};
  screen_base::SaveCompletedOperation(context);
}

}  // namespace

void RunAdditiveList(screen_base::ProgramContext& context) {
  // Has to be set up before the frame is drawn, so that Restore can bring back the screen beneath
  // it.
  console::CoveredArea covered(context.cells, context.console(), frame::kFrame.leftColumn,
                               frame::kFrame.RightColumn(), frame::kTopRow, frame::kBottomRow);
  DrawCodeListFrame(context, kTitle, Heading());
  for (;;) {
    ShowAdditives(context);
    const int column = WritePrompt(context, kChoice, kEndHint);
    // Starts at 0 in each round, so ENTER on the untouched field ends the list. The key returned
    // by the editor is not looked at; the number alone decides.
    std::uint8_t number = 0;
    console::EditByteField(context.machine, column, kPromptRow, kNumberWidth, "", number, {console::kEscape});
    if (number == 0) break;
    // Only now is the message cleared, so a refusal from the round before stays readable while the
    // next number is typed.
    ClearMessage(context);
    const std::optional<int> place = store::FindAdditive(context.tables().marks, number);
    if (place) {
      EditAdditive(context, *place);
    } else {
      AddAdditive(context, number);
    }
  }
  covered.Restore();
  context.lastKey = 0;
}

}  // namespace allergens
