/*
 * Puts a red box over rows 9 to 14 when a file could not be written and asks whether to save again
 * or to give up. AskToRetrySave runs it: it keeps the covered part of the screen and the text
 * colour, has DrawDialog write the box, waits in ReadChoice for a valid key and then puts both
 * back. Nothing here writes a file; the result only tells the caller whether to try again. Giving
 * up by ending the program needs a second answer on the choice row.
 */
#include "app/save_failure_dialog.h"

#include <array>
#include <cerrno>

#include "console/box_drawing.h"
#include "console/keys.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "platform/cp437.h"

namespace app {

namespace {

using platform::operator""_cp;
namespace box = console::box;

constexpr std::uint8_t kLightRed = 12;
// The top bit of a text attribute makes the character blink: 12 + 128 = 140.
constexpr std::uint8_t kBlinkingLightRed = kLightRed + 128;
constexpr int kBoxColumn = 3;
constexpr int kBoxWidth = 76;
constexpr std::size_t kInnerWidth = kBoxWidth - 2;
constexpr int kTopRow = 9;
constexpr int kFileRow = 10;
constexpr int kCauseRow = 11;
constexpr int kHintRow = 12;
constexpr int kChoiceRow = 13;
constexpr int kBottomRow = 14;
constexpr int kScreenWidth = 80;

struct KnownCause {
  int error;
  std::string_view text;
};

constexpr std::array<KnownCause, 8> kKnownCauses = {{
    {ENOSPC, "Datenträger voll"_cp},
    {EDQUOT, "Speicherkontingent erschöpft"_cp},
    {EFBIG, "Datei zu groß für den Datenträger"_cp},
    {EIO, "Ein-/Ausgabefehler des Datenträgers"_cp},
    {EROFS, "Datenträger ist schreibgeschützt"_cp},
    {EACCES, "keine Schreibberechtigung"_cp},
    {EPERM, "keine Schreibberechtigung"_cp},
    {EISDIR, "ein Verzeichnis dieses Namens ist im Weg"_cp},
}};

constexpr std::string_view kHint = "Bitte Platz schaffen oder den Fehler beheben; die Daten bleiben erhalten."_cp;
constexpr std::string_view kRetryChoice = "[Enter] nochmals speichern";
constexpr std::string_view kConfirmEnd = "Ungesicherte Änderungen gehen verloren. Wirklich beenden (J/N) ?"_cp;
// WriteInnerRow puts a blank before the text, which leaves 73 of the 74 inner columns; a longer
// text would be cut silently, so it fails to compile instead.
static_assert(kHint.size() <= kInnerWidth - 1 && kConfirmEnd.size() <= kInnerWidth - 1);

std::string_view GiveUpChoice(SaveGiveUp giveUp) {
  switch (giveUp) {
    case SaveGiveUp::kLater:
      return "[ESC] später speichern"_cp;
    case SaveGiveUp::kCancelBackup:
      return "[ESC] Datensicherung abbrechen";
    case SaveGiveUp::kEndUnsaved:
      return "[ESC] ohne Speichern beenden";
  }
  // Reached only by a value that no case names; the row then offers the retry alone.
  return {};
}

void WriteInnerRow(platform::TextConsole& console, int row, std::string_view text) {
  // Padding and then cutting gives exactly 74 inner characters for any text, so the right edge
  // stays at column 78 and the row's former text is fully overwritten.
  console::WriteAt(console, kBoxColumn, row,
                   std::string(1, box::kRight) +
                       console::PadRight(" " + std::string(text), kInnerWidth).substr(0, kInnerWidth) + box::kRight);
}

void WriteChoiceRow(platform::TextConsole& console, SaveGiveUp giveUp) {
  const std::string_view giveUpText = GiveUpChoice(giveUp);
  // The 2 stands for the blank that WriteInnerRow adds and one before the right edge: with the
  // kLater text, 74 - 2 - 26 - 22 = 24 blanks. The type is unsigned, so both texts together must
  // not exceed 72 characters.
  const std::size_t gap = kInnerWidth - 2 - kRetryChoice.size() - giveUpText.size();
  WriteInnerRow(console, kChoiceRow, std::string(kRetryChoice) + std::string(gap, ' ') + std::string(giveUpText));
}

void DrawDialog(platform::TextConsole& console, const store::RunTimeError& failure, SaveGiveUp giveUp) {
  console.SetTextAttr(kLightRed);
  console::WriteAt(console, kBoxColumn, kTopRow, console::FrameRow("╔"_cp[0], "═"_cp[0], "╗"_cp[0], kBoxWidth));
  const std::string fileText = " !  " + failure.File() + " konnte nicht geschrieben werden.";
  constexpr std::string_view kLead = "║ ! SPEICHER-"_cp;
  constexpr std::string_view kBlinking = "FEHLER";
  console::WriteAt(console, kBoxColumn, kFileRow, kLead);
  console.SetTextAttr(kBlinkingLightRed);
  console.Write(kBlinking);
  console.SetTextAttr(kLightRed);
  // The lead takes 13 columns, the blinking word 6 and the edge 1, which leaves 56. The fixed
  // words need 37 of them, so a file name longer than 19 characters pushes the end of the sentence
  // past the edge, where it is cut.
  constexpr std::size_t kRestWidth = kBoxWidth - 1 - kLead.size() - kBlinking.size();
  console.Write(console::PadRight(fileText, kRestWidth).substr(0, kRestWidth) + box::kRight);
  WriteInnerRow(console, kCauseRow, "Ursache: " + SaveFailureCause(failure));
  WriteInnerRow(console, kHintRow, kHint);
  WriteChoiceRow(console, giveUp);
  console::WriteAt(console, kBoxColumn, kBottomRow, console::FrameRow("╙"_cp[0], "─"_cp[0], "╜"_cp[0], kBoxWidth));
}

// J or N to the question on the choice row: true for J.
bool ConfirmEndUnsaved(ProgramContext& program) {
  // The question covers both choices, so after N the caller has to draw the choice row again.
  WriteInnerRow(program.console(), kChoiceRow, kConfirmEnd);
  for (;;) {
    const console::KeyCode key = program.ReadKey();
    if (key == 'j' || key == 'J') return true;
    if (key == 'n' || key == 'N') return false;
  }
}

bool ReadChoice(ProgramContext& program, SaveGiveUp giveUp) {
  for (;;) {
    const console::KeyCode key = program.ReadKey();
    if (key == console::kEnter) return true;
    if (key != console::kEscape) continue;
    // The question is asked only where giving up ends the program; the other two kinds leave on
    // the first ESC.
    if (giveUp != SaveGiveUp::kEndUnsaved || ConfirmEndUnsaved(program)) return false;
    WriteChoiceRow(program.console(), giveUp);
  }
}

}  // namespace

std::string SaveFailureCause(const store::RunTimeError& failure) {
  for (const KnownCause& known : kKnownCauses) {
    if (known.error == failure.SystemError()) return std::string(known.text);
  }
  // A system error without an entry in the table falls back to the failure's own wording.
  return failure.Cause();
}

bool AskToRetrySave(ProgramContext& program, const store::RunTimeError& failure, SaveGiveUp giveUp) {
  platform::TextConsole& console = program.console();
  console::SavedScreenRect saved;
  program.cells.SaveScreenRect(saved, 1, kScreenWidth, kTopRow, kBottomRow);
  // Has to be read before DrawDialog, which changes the attribute and leaves it red.
  const std::uint8_t textAttr = console.TextAttr();
  DrawDialog(console, failure, giveUp);
  console::Beep(program.machine);
  const bool retry = ReadChoice(program, giveUp);
  program.cells.RestoreScreenRect(saved, 1, kScreenWidth, kTopRow, kBottomRow);
  console.SetTextAttr(textAttr);
  return retry;
}

}  // namespace app
