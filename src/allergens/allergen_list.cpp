/*
 * Lets the user change the codes and texts of the fixed set of allergens in the marks table of
 * context.tables(). Each pass of the main loop redraws the list from that table, asks for a number
 * and hands its index to the editing step, which asks for the code and then the text. Both answers
 * stay in local strings until both are accepted; only then is the entry replaced and saved. A
 * refusal stays on the message row while its question is asked again, so the editing step clears
 * that row after each answer.
 */
#include "allergens/allergen_list.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "allergens/code_list_frame.h"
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

constexpr std::string_view kTitle = "Allergene";
constexpr std::string_view kHeading = " Nr.  Code  Text";
// The question holds an umlaut, and WritePrompt takes its size in bytes as its width on the
// screen. As CP437 it has one byte per character; in UTF-8 the field would land one column too far
// right.
constexpr std::string_view kChoice = "Welches Allergen wollen Sie ändern (1-14):"_cp;
constexpr std::string_view kEndHint = "ENTER = Ende";
constexpr std::string_view kGiveUpHint = "ESC = unverändert"_cp;
constexpr std::string_view kCodeQuestion = "Code (1 oder 2 Zeichen):";
constexpr std::string_view kTextQuestion = "Text:";
constexpr std::string_view kEmptyText = "Der Text darf nicht leer sein.";
constexpr int kChoiceWidth = 2;
// Rows are addressed as kFirstListRow + index, so more allergens than list rows would be drawn
// over the separator and the message row.
static_assert(store::kAllergenCount <= kListRows);

// "  1   A     Gluten"
std::string AllergenRow(const store::Allergen& allergen, int index) {
  // The widths follow kHeading: the code starts at offset 6 under "Code", the text at offset 12
  // under "Text". Padding the code to two columns keeps the text in place after a one-character
  // code.
  return " " + console::RightAligned(index + 1, 2) + "   " + console::PadRight(allergen.code.View(), 2) + "    " +
         allergen.text.Str();
}

void ShowAllergens(screen_base::ProgramContext& context) {
  const store::MarkTable& marks = context.tables().marks;
  for (int index = 0; index < store::kAllergenCount; ++index) {
    WriteRow(context, kFirstListRow + index, AllergenRow(marks.allergens[static_cast<std::size_t>(index)], index));
  }
}

std::string RefusalOf(const store::MarkTable& marks, store::CodeConflict conflict, std::string_view code) {
  switch (conflict) {
    case store::CodeConflict::kForm:
      return "Ein Code hat 1 oder 2 Zeichen, ohne Leerzeichen, Komma und Semikolon.";
    case store::CodeConflict::kKeptForNone:
      return std::string("Die 0 steht bei den Speisen für \"keine Allergene\"."_cp);
    case store::CodeConflict::kAllergenCode: {
      // The result of the lookup is dereferenced at once, which relies on conflict having been
      // worked out for this same table and code.
      const store::Allergen& other = marks.allergens[static_cast<std::size_t>(*store::FindAllergen(marks, code))];
      return "Den Code hat schon " + other.code.Str() + " " + other.text.Str() + ".";
    }
    case store::CodeConflict::kAdditiveNumber:
      return std::string("Der Code ist die Nummer eines Zusatzstoffs."_cp);
    case store::CodeConflict::kNone:
      break;
  }
  // Reached for kNone, for which there is nothing to refuse; AskCode returns the code before it
  // would ask for a reason.
  return {};
}

// The allergen's code as the user leaves it, once it fits; nothing when ESC
// gives the change up.
std::optional<std::string> AskCode(screen_base::ProgramContext& context, int index) {
  const store::MarkTable& marks = context.tables().marks;
  for (;;) {
    // Set inside the loop, so after a refusal the field starts again from the stored code, not
    // from the refused input.
    std::string code = marks.allergens[static_cast<std::size_t>(index)].code.Str();
    const int column = WritePrompt(context, kCodeQuestion, kGiveUpHint);
    const console::KeyCode key = console::EditCodeField(context.machine, column, kPromptRow,
                                                        static_cast<int>(store::kMaxMarkCodeLength), code,
                                                        {console::kEscape});
    // Tested before the conflict check, so ESC gives up even while the field holds a code that
    // would be refused.
    if (key == console::kEscape) return std::nullopt;
    const store::CodeConflict conflict = store::AllergenCodeConflict(marks, code, index);
    if (conflict == store::CodeConflict::kNone) return code;
    ShowRefusal(context, RefusalOf(marks, conflict, code));
  }
}

// A text as the user leaves it, once it is not empty.
std::string AskText(screen_base::ProgramContext& context, std::string_view old) {
  for (;;) {
    // A refused input is dropped and the field opens with the old text again. Unlike AskCode this
    // question passes no ESC key to its editor, and the loop is left only with a text that is not
    // empty.
    std::string text(old);
    const int column = WritePrompt(context, kTextQuestion);
    console::EditTextField(context.machine, column, kPromptRow, static_cast<int>(store::kMaxMarkText), "", text);
    // Trimmed before the test, so a field holding only blanks counts as empty and is refused.
    text = WithoutTrailingBlanks(text);
    if (!text.empty()) return text;
    ShowRefusal(context, kEmptyText);
  }
}

void EditAllergen(screen_base::ProgramContext& context, int index) {
  const std::optional<std::string> code = AskCode(context, index);
  // Stands before the return, so that a refusal still on the screen goes away after ESC too.
  ClearMessage(context);
  if (!code) return;
  store::Allergen& allergen = context.tables().marks.allergens[static_cast<std::size_t>(index)];
  const std::string text = AskText(context, allergen.text.View());
  ClearMessage(context);
  // Code and text are replaced in one step after both questions, so ESC at the code leaves the
  // whole entry as it was. The view given to AskText points into this entry, which must not change
  // before that call is over.
  allergen = {std::string_view(*code), std::string_view(text)};
  screen_base::SaveCompletedOperation(context);
}

}  // namespace

void RunAllergenList(screen_base::ProgramContext& context) {
  // Made before the frame is drawn, because Restore puts back what stood there before.
  console::CoveredArea covered(context.cells, context.console(), frame::kFrame.leftColumn,
                               frame::kFrame.RightColumn(), frame::kTopRow, frame::kBottomRow);
  DrawCodeListFrame(context, kTitle, kHeading);
  for (;;) {
    ShowAllergens(context);
    const int column = WritePrompt(context, kChoice, kEndHint);
    // Set to 0 on each pass: the key the editor returns is not looked at, and a choice of 0 is
    // what ends the loop.
    std::uint8_t choice = 0;
    console::EditByteField(context.machine, column, kPromptRow, kChoiceWidth, "", choice, {console::kEscape});
    ClearMessage(context);
    if (choice == 0) break;
    // The field takes two digits, so 15 to 99 can be typed and are turned away here. 1 to 14
    // become the indexes 0 to 13.
    if (choice > store::kAllergenCount) {
      console::Beep(context.machine);
      continue;
    }
    EditAllergen(context, choice - 1);
  }
  covered.Restore();
  context.lastKey = 0;
}

}  // namespace allergens
