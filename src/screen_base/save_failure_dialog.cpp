/*
 * Shows a box that names the file that could not be written and the cause, then waits until the
 * user chooses another try or gives up. The SaveGiveUp value picks the text of the ESC choice and
 * decides whether ESC needs a further confirmation. Nothing is saved here: the answer goes back to
 * the caller, which does the retry itself. The screen under the box is kept before drawing and put
 * back before returning.
 */
#include "screen_base/save_failure_dialog.h"

#include <optional>

#include "base/cp437.h"
#include "base/failure_cause.h"
#include "console/box_drawing.h"
#include "console/error_box.h"
#include "console/keys.h"
#include "console/screen_cells.h"
#include "console/screen_size.h"
#include "console/text_format.h"

namespace screen_base {

namespace {

using base::operator""_cp;
namespace box = console::box;

// The box: columns 3..78 of rows 9..14, the file on row 10, the cause,
// the hint and the choice on rows 11..13; the saved rectangle is the rows'
// whole width.
constexpr int kBoxColumn = 3;
constexpr int kBoxWidth = 76;
constexpr std::size_t kInnerWidth = kBoxWidth - 2;
constexpr int kTopRow = 9;
constexpr int kChoiceRow = 13;
constexpr int kBottomRow = 14;
constexpr int kScreenWidth = console::kScreenColumns;
constexpr std::string_view kSubject = "SPEICHER-";

constexpr std::string_view kHint = "Bitte Platz schaffen oder den Fehler beheben; die Daten bleiben erhalten."_cp;
constexpr std::string_view kRetryChoice = "[Enter] nochmals speichern";
constexpr std::string_view kConfirmEnd = "Ungesicherte Änderungen gehen verloren. Wirklich beenden (J/N) ?"_cp;
// RowRest puts a blank before the text, which leaves 73 of the 74 inner columns. The hint takes
// all 73, so one more character would be cut off; this check stops the build instead.
static_assert(kHint.size() <= kInnerWidth - 1 && kConfirmEnd.size() <= kInnerWidth - 1);

std::string_view GiveUpChoice(SaveGiveUp giveUp) {
  switch (giveUp) {
    case SaveGiveUp::kLater:
      return "[ESC] später speichern"_cp;
    case SaveGiveUp::kCancelBackup:
      return "[ESC] Datensicherung abbrechen";
    case SaveGiveUp::kCancelRestore:
      return "[ESC] Wiederherstellung abbrechen";
    case SaveGiveUp::kEndUnsaved:
      return "[ESC] ohne Speichern beenden";
  }
  return {};
}

// text after a blank, cut or padded to width, and the right edge.
std::string RowRest(std::string_view text, std::size_t width) {
  // Padding comes before the cut, so substr has at least width characters to take from. A long
  // file name or system message loses its end and does not push the right edge out.
  return console::PadRight(" " + std::string(text), width).substr(0, width) + box::kRight;
}

std::string InnerRow(std::string_view text) { return box::kRight + RowRest(text, kInnerWidth); }

std::string ChoiceRow(SaveGiveUp giveUp) {
  const std::string_view giveUpText = GiveUpChoice(giveUp);
  // The 2 stands for the blank at either edge. With the restore text the gap is 74 - 2 - 26 - 33 =
  // 13. The two choices together may not exceed 72 characters, since the unsigned gap would wrap
  // round.
  const std::size_t gap = kInnerWidth - 2 - kRetryChoice.size() - giveUpText.size();
  return InnerRow(std::string(kRetryChoice) + std::string(gap, ' ') + std::string(giveUpText));
}

void DrawDialog(pc::TextConsole& console, const store::RunTimeError& failure, SaveGiveUp giveUp) {
  // RowRest adds the right edge to the width it is given, so one column is taken off for it.
  constexpr std::size_t kFileRowRest = console::ErrorBoxFirstRowRest(kBoxWidth, kSubject) - 1;
  const std::string furtherRows[] = {InnerRow("Ursache: " + SaveFailureCause(failure)), InnerRow(kHint),
                                     ChoiceRow(giveUp)};
  console::DrawErrorBox(console, {kBoxColumn, kTopRow, kBoxWidth}, kSubject,
                        RowRest("!  " + failure.File() + " konnte nicht geschrieben werden.", kFileRowRest),
                        furtherRows);
}

// J or N to the question on the choice row: true for J.
bool ConfirmEndUnsaved(ProgramContext& context) {
  // The question takes the place of the choices; after N, ReadChoice writes them back.
  console::WriteAt(context.console(), kBoxColumn, kChoiceRow, InnerRow(kConfirmEnd));
  for (;;) {
    const console::KeyCode key = context.ReadKey();
    if (key == 'j' || key == 'J') return true;
    if (key == 'n' || key == 'N') return false;
  }
}

// Enter asks for another try. ESC gives up at once, except with kEndUnsaved, where the changes
// would be lost and J has to confirm it; N returns to the choices. Other keys are ignored.
bool ReadChoice(ProgramContext& context, SaveGiveUp giveUp) {
  for (;;) {
    const console::KeyCode key = context.ReadKey();
    if (key == console::kEnter) return true;
    if (key != console::kEscape) continue;
    if (giveUp != SaveGiveUp::kEndUnsaved || ConfirmEndUnsaved(context)) return false;
    console::WriteAt(context.console(), kBoxColumn, kChoiceRow, ChoiceRow(giveUp));
  }
}

}  // namespace

std::string SaveFailureCause(const store::RunTimeError& failure) {
  // The system's error code is looked up first; only a code without a known text falls back to the
  // failure's own wording.
  const std::optional<std::string_view> known = base::KnownFailureCause(failure.SystemError());
  return known ? std::string(*known) : failure.Cause();
}

bool AskToRetrySave(ProgramContext& context, const store::RunTimeError& failure, SaveGiveUp giveUp) {
  // Must come before DrawDialog, since it keeps what the box is about to cover. Restoring before
  // the return means that a further failed try opens its dialog over the same screen as the first.
  console::CoveredArea covered(context.cells, context.console(), 1, kScreenWidth, kTopRow, kBottomRow);
  DrawDialog(context.console(), failure, giveUp);
  console::Beep(context.machine);
  const bool retry = ReadChoice(context, giveUp);
  covered.Restore();
  return retry;
}

}  // namespace screen_base
