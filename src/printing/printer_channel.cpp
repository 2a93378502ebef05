/*
 * Sends text and control sequences to the printer and reports its failures in a box on the screen.
 * The sending functions all go through WriteBytes, which throws PrinterWriteFailed when a write
 * fails; RunPrintout catches it, so a printout run inside it needs no check after each write.
 * PrinterReady is the separate question about the printer's status, repeated until the printer is
 * ready or the user gives up. Both dialogs use the same box and put the covered cells back.
 */
#include "printing/printer_channel.h"

#include <array>
#include <string>
#include <string_view>

#include "console/box_drawing.h"
#include "console/error_box.h"
#include "console/keys.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "platform/cp437.h"

namespace printing {

namespace {

using platform::operator""_cp;

// The box of the printer error dialog and of the write failure message:
// columns 18..65 of rows 11..14; the saved rectangle reaches to column 80.
constexpr int kBoxColumn = 18;
constexpr int kBoxWidth = 48;
constexpr int kSavedLastColumn = 80;
constexpr int kTopRow = 11;
constexpr int kBottomRow = 14;
constexpr console::ErrorBoxPlace kBoxPlace = {kBoxColumn, kTopRow, kBoxWidth};
// Where a status text or the failure text begins on row 12: two blanks
// after the second exclamation mark.
constexpr int kTextColumn = 40;
// Columns 40 to 63; one blank follows before the frame in column 65.
constexpr std::size_t kTextWidth = 24;

// One byte in CP437, so it can be joined to strings as a single char.
constexpr char kFrameSide = "║"_cp[0];

struct StatusText {
  std::uint8_t status;
  std::string_view text;
};

// A status is compared as a whole value, not bit by bit.
constexpr std::array<StatusText, 4> kStatusTexts = {{
    {48, "kein Drucker vorhanden !"_cp},
    {40, "kein Papier im Drucker !"_cp},
    {8, "Bitte  ONLINE  drücken !"_cp},
    {200, "  Drucker einschalten  !"_cp},
}};
// Equal lengths let each text cover the error number written beneath it completely without
// reaching the frame.
static_assert([] {
  for (const StatusText& entry : kStatusTexts) {
    if (entry.text.size() != kTextWidth) return false;
  }
  return true;
}());

constexpr std::string_view kAbandonedText = "Druck wurde abgebrochen."_cp;
static_assert(kAbandonedText.size() == kTextWidth);

// The cells under the box and the text attribute, put back when it goes.
console::CoveredArea CoverBoxArea(program::ProgramContext& program) {
  return console::CoveredArea(program.cells, program.console(), kBoxColumn, kSavedLastColumn, kTopRow, kBottomRow);
}

// Row 12 "║ ! DRUCKER-FEHLER" with restOfRow12 (up to the frame), and row 13.
void DrawBox(program::ProgramContext& program, std::string_view restOfRow12, std::string_view row13) {
  const std::string furtherRows[] = {std::string(row13)};
  console::DrawErrorBox(program.console(), kBoxPlace, "DRUCKER-", restOfRow12, furtherRows);
}

// The number is written first and a known status's text goes over it. Any other status keeps the
// number: 16 shows as "ERROR # 16".
void DrawErrorDialog(program::ProgramContext& program, std::uint8_t status) {
  DrawBox(program, " !    ERROR #" + console::RightAligned(status, 3) + std::string(13, ' ') + kFrameSide,
          "║ [ESC] Druck abbrechen  [Enter] weiterdrucken ║"_cp);
  for (const StatusText& entry : kStatusTexts) {
    if (entry.status == status) console::WriteAt(program.console(), kTextColumn, kTopRow + 1, entry.text);
  }
}

void ShowWriteFailure(program::ProgramContext& program) {
  constexpr std::string_view kPrompt = "weiter mit beliebiger Taste";
  constexpr std::size_t kInner = kBoxWidth - 2;
  // The prompt has 27 characters, so (46 - 27) / 2 gives 9 blanks before it.
  constexpr std::size_t kLead = (kInner - kPrompt.size()) / 2;
  DrawBox(program, std::string(" !  ") + std::string(kAbandonedText) + ' ' + kFrameSide,
          kFrameSide + console::PadRight(std::string(kLead, ' ') + std::string(kPrompt), kInner) + kFrameSide);
}

// The printer error dialog's keys: true for Enter, false for ESC.
bool ReadEnterOrEscape(program::ProgramContext& program) {
  for (;;) {
    const console::KeyCode key = program.ReadKey();
    if (key == console::kEnter) return true;
    if (key == console::kEscape) return false;
  }
}

void WriteBytes(program::ProgramContext& program, std::string_view bytes) {
  if (bytes.empty()) return;
  // The exception leaves the printout from any depth of calls, so nothing more is sent after a
  // failed write.
  if (!program.machine.printer.Write(bytes)) throw PrinterWriteFailed();
}

}  // namespace

void WriteText(program::ProgramContext& program, std::string_view text) { WriteBytes(program, text); }

void WriteLineEnd(program::ProgramContext& program) { WriteBytes(program, "\r\n"); }

void SendControl(program::ProgramContext& program, store::PrinterFunction function, bool on) {
  const store::ControlCodeRow& row = program.tables().printer.Row(function);
  // A row holds the on-sequence in bytes 0 to 2 and the off-sequence in bytes 3 to 5.
  const std::size_t first = on ? 0 : 3;
  // The length is fixed at three, so zero bytes of the table are sent too.
  std::string sequence(3, '\0');
  for (std::size_t i = 0; i < 3; ++i) sequence[i] = static_cast<char>(row[first + i]);
  WriteBytes(program, sequence);
}

std::uint8_t QueryPrinterStatus(program::ProgramContext& program) { return program.machine.printer.Status(); }

// The status is queried afresh after each Enter; ESC gives false.
bool PrinterReady(program::ProgramContext& program) {
  console::CoveredArea covered = CoverBoxArea(program);
  for (;;) {
    const std::uint8_t status = QueryPrinterStatus(program);
    if (status == kReadyStatus) return true;
    DrawErrorDialog(program, status);
    console::Beep(program.machine);
    const bool retry = ReadEnterOrEscape(program);
    // Restored before the answer is looked at, so the box is gone both on giving up and while the
    // status is queried again.
    covered.Restore();
    if (!retry) return false;
  }
}

// True when the printout ran through and EndPrintout succeeded. A printout that returns early
// without writing counts as run through.
bool RunPrintout(program::ProgramContext& program, const std::function<void()>& printout) {
  try {
    printout();
    // A false result here falls through to the same message as a failed write.
    if (program.machine.printer.EndPrintout()) return true;
  } catch (const PrinterWriteFailed&) {
  }
  console::CoveredArea covered = CoverBoxArea(program);
  ShowWriteFailure(program);
  console::Beep(program.machine);
  program.ReadKey();
  covered.Restore();
  return false;
}

}  // namespace printing
