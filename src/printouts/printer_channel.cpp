#include "printouts/printer_channel.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "console/box_drawing.h"
#include "console/error_box.h"
#include "console/keys.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "pc/printer_port.h"

namespace printouts {

namespace {

using base::operator""_cp;

// The box of the printer error dialog and of the write failure message:
// columns 18..65 of rows 11..14, one row more for the printer's reason of a
// failure; the saved rectangle reaches to column 80.
constexpr int kBoxColumn = 18;
constexpr int kBoxWidth = 48;
constexpr std::size_t kInnerWidth = kBoxWidth - 2;
constexpr int kSavedLastColumn = 80;
constexpr int kTopRow = 11;
constexpr int kBottomRow = 14;
constexpr console::ErrorBoxPlace kBoxPlace = {kBoxColumn, kTopRow, kBoxWidth};
// Where a status text or the failure text begins on row 12: two blanks
// after the second exclamation mark.
constexpr int kTextColumn = 40;
constexpr std::size_t kTextWidth = 24;

constexpr char kFrameSide = "║"_cp[0];

struct StatusText {
  std::uint8_t status;
  std::string_view text;
};

constexpr std::array<StatusText, 4> kStatusTexts = {{
    {48, "kein Drucker vorhanden !"_cp},
    {40, "kein Papier im Drucker !"_cp},
    {8, "Bitte  ONLINE  drücken !"_cp},
    {200, "  Drucker einschalten  !"_cp},
}};
static_assert([] {
  for (const StatusText& entry : kStatusTexts) {
    if (entry.text.size() != kTextWidth) return false;
  }
  return true;
}());

constexpr std::string_view kAbandonedText = "Druck wurde abgebrochen."_cp;
static_assert(kAbandonedText.size() == kTextWidth);
constexpr std::string_view kAnyKeyPrompt = "weiter mit beliebiger Taste";
static_assert(pc::kFailureReasonWidth <= kInnerWidth);

// The cells under the box and the text attribute, put back when it goes.
console::CoveredArea CoverBoxArea(screen_base::ProgramContext& program, int bottomRow = kBottomRow) {
  return console::CoveredArea(program.cells, program.console(), kBoxColumn, kSavedLastColumn, kTopRow, bottomRow);
}

// Row 12 "║ ! DRUCKER-FEHLER" with restOfRow12 (up to the frame), and the rows
// below it.
void DrawBox(screen_base::ProgramContext& program, std::string_view restOfRow12,
             std::span<const std::string> furtherRows) {
  console::DrawErrorBox(program.console(), kBoxPlace, "DRUCKER-", restOfRow12, furtherRows);
}

// The text in the middle between the frame's sides; pre: it fits.
std::string CentredRow(std::string_view text) {
  const std::size_t lead = (kInnerWidth - text.size()) / 2;
  return kFrameSide + console::PadRight(std::string(lead, ' ') + std::string(text), kInnerWidth) + kFrameSide;
}

void DrawErrorDialog(screen_base::ProgramContext& program, std::uint8_t status) {
  const std::string keys[] = {std::string("║ [ESC] Druck abbrechen  [Enter] weiterdrucken ║"_cp)};
  DrawBox(program, " !    ERROR #" + console::RightAligned(status, 3) + std::string(13, ' ') + kFrameSide, keys);
  for (const StatusText& entry : kStatusTexts) {
    if (entry.status == status) console::WriteAt(program.console(), kTextColumn, kTopRow + 1, entry.text);
  }
}

// The printer's reason, when it gave one, on the row above the prompt.
void ShowWriteFailure(screen_base::ProgramContext& program, std::string_view reason) {
  std::vector<std::string> rows;
  if (!reason.empty()) rows.push_back(CentredRow(reason));
  rows.push_back(CentredRow(kAnyKeyPrompt));
  DrawBox(program, std::string(" !  ") + std::string(kAbandonedText) + ' ' + kFrameSide, rows);
}

// The printer error dialog's keys: true for Enter, false for ESC.
bool ReadEnterOrEscape(screen_base::ProgramContext& program) {
  for (;;) {
    const console::KeyCode key = program.ReadKey();
    if (key == console::kEnter) return true;
    if (key == console::kEscape) return false;
  }
}

// Thrown when the user gives the printout up in the printer error dialog
// after a refused write: RunPrintout ends it without a further message.
class PrintoutAbandoned {};

// After a refusal: the printer error dialog until the printer has taken the
// bytes it kept (Enter), or until the user gives the printout up (ESC). A
// printer that kept nothing has lost the printout.
void AwaitRefusedBytes(screen_base::ProgramContext& program) {
  if (!program.machine.printer.HoldsRefusedBytes()) throw PrinterWriteFailed();
  if (!PrinterReady(program)) throw PrintoutAbandoned();
}

void WriteBytes(screen_base::ProgramContext& program, std::string_view bytes) {
  if (bytes.empty()) return;
  if (!program.machine.printer.Write(bytes)) AwaitRefusedBytes(program);
}

void EndPrintout(screen_base::ProgramContext& program) {
  while (!program.machine.printer.EndPrintout()) AwaitRefusedBytes(program);
}

}  // namespace

void WriteText(screen_base::ProgramContext& program, std::string_view text) { WriteBytes(program, text); }

void WriteLineEnd(screen_base::ProgramContext& program) { WriteBytes(program, kLineEnd); }

void SendControl(screen_base::ProgramContext& program, store::PrinterFunction function, bool on) {
  const store::ControlCodeRow& row = program.tables().printer.Row(function);
  const std::size_t first = on ? 0 : 3;
  std::string sequence(3, '\0');
  for (std::size_t i = 0; i < 3; ++i) sequence[i] = static_cast<char>(row[first + i]);
  WriteBytes(program, sequence);
}

std::uint8_t QueryPrinterStatus(screen_base::ProgramContext& program) { return program.machine.printer.Status(); }

// The screen under the box is saved only when the box is drawn: a list asks
// before each of its items.
bool PrinterReady(screen_base::ProgramContext& program) {
  std::uint8_t status = QueryPrinterStatus(program);
  if (status == kReadyStatus) return true;
  console::CoveredArea covered = CoverBoxArea(program);
  for (;;) {
    DrawErrorDialog(program, status);
    console::Beep(program.machine);
    const bool retry = ReadEnterOrEscape(program);
    covered.Restore();
    if (!retry) {
      program.machine.printer.AbandonPrintout();
      return false;
    }
    status = QueryPrinterStatus(program);
    if (status == kReadyStatus) return true;
  }
}

bool RunPrintout(screen_base::ProgramContext& program, const std::function<void()>& printout) {
  try {
    printout();
    EndPrintout(program);
    return true;
  } catch (const PrinterWriteFailed&) {
  } catch (const PrintoutAbandoned&) {
    return false;
  }
  const std::string reason(program.machine.printer.FailureReason().substr(0, pc::kFailureReasonWidth));
  console::CoveredArea covered = CoverBoxArea(program, reason.empty() ? kBottomRow : kBottomRow + 1);
  ShowWriteFailure(program, reason);
  console::Beep(program.machine);
  program.ReadKey();
  covered.Restore();
  return false;
}

}  // namespace printouts
