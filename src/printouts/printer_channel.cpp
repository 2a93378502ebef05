#include "printouts/printer_channel.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/cp437.h"
#include "console/box_drawing.h"
#include "console/error_box.h"
#include "console/keys.h"
#include "console/screen_cells.h"
#include "console/screen_size.h"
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
constexpr int kSavedLastColumn = console::kScreenColumns;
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
console::CoveredArea CoverBoxArea(screen_base::ProgramContext& context, int bottomRow = kBottomRow) {
  return console::CoveredArea(context.cells, context.console(), kBoxColumn, kSavedLastColumn, kTopRow, bottomRow);
}

// Row 12 "║ ! DRUCKER-FEHLER" with restOfRow12 (up to the frame), and the rows
// below it.
void DrawBox(screen_base::ProgramContext& context, std::string_view restOfRow12,
             std::span<const std::string> furtherRows) {
  console::DrawErrorBox(context.console(), kBoxPlace, "DRUCKER-", restOfRow12, furtherRows);
}

// The text in the middle between the frame's sides; pre: it fits.
std::string CentredRow(std::string_view text) {
  const std::size_t lead = (kInnerWidth - text.size()) / 2;
  return kFrameSide + console::PadRight(std::string(lead, ' ') + std::string(text), kInnerWidth) + kFrameSide;
}

// What the printer says of its last failure, cut to the row it goes on.
std::string PrinterReason(screen_base::ProgramContext& context) {
  return std::string(context.machine.printer.FailureReason().substr(0, pc::kFailureReasonWidth));
}

// The rows below row 12: the printer's reason, when it gave one, on a row of
// its own above the last one.
std::vector<std::string> RowsBelow(std::string_view reason, std::string lastRow) {
  std::vector<std::string> rows;
  if (!reason.empty()) rows.push_back(CentredRow(reason));
  rows.push_back(std::move(lastRow));
  return rows;
}

void DrawErrorDialog(screen_base::ProgramContext& context, std::uint8_t status, std::string_view reason) {
  DrawBox(context, " !    ERROR #" + console::RightAligned(status, 3) + std::string(13, ' ') + kFrameSide,
          RowsBelow(reason, std::string("║ [ESC] Druck abbrechen  [Enter] weiterdrucken ║"_cp)));
  for (const StatusText& entry : kStatusTexts) {
    if (entry.status == status) console::WriteAt(context.console(), kTextColumn, kTopRow + 1, entry.text);
  }
}

void ShowWriteFailure(screen_base::ProgramContext& context, std::string_view reason) {
  DrawBox(context, std::string(" !  ") + std::string(kAbandonedText) + ' ' + kFrameSide,
          RowsBelow(reason, CentredRow(kAnyKeyPrompt)));
}

// The printer error dialog's keys: true for Enter, false for ESC.
bool ReadEnterOrEscape(screen_base::ProgramContext& context) {
  for (;;) {
    const console::KeyCode key = context.ReadKey();
    if (key == console::kEnter) return true;
    if (key == console::kEscape) return false;
  }
}

// Thrown when the user gives the printout up in the printer error dialog
// after a refused write: RunPrintout ends it without a further message.
class PrintoutAbandoned : public std::runtime_error {
 public:
  PrintoutAbandoned() : std::runtime_error("the printout was given up") {}
};

// After a refusal: the printer error dialog until the printer has taken the
// bytes it kept (Enter), or until the user gives the printout up (ESC). A
// printer that kept nothing has lost the printout.
void AwaitRefusedBytes(screen_base::ProgramContext& context) {
  if (!context.machine.printer.HoldsRefusedBytes()) throw PrinterWriteFailed();
  if (!PrinterReady(context)) throw PrintoutAbandoned();
}

void WriteBytes(screen_base::ProgramContext& context, std::string_view bytes) {
  if (bytes.empty()) return;
  if (!context.machine.printer.Write(bytes)) AwaitRefusedBytes(context);
}

void EndPrintout(screen_base::ProgramContext& context) {
  while (!context.machine.printer.EndPrintout()) AwaitRefusedBytes(context);
}

}  // namespace

void WriteText(screen_base::ProgramContext& context, std::string_view text) { WriteBytes(context, text); }

void WriteLineEnd(screen_base::ProgramContext& context) { WriteBytes(context, kLineEnd); }

void SendControl(screen_base::ProgramContext& context, store::PrinterFunction function, bool on) {
  const store::ControlCodeRow& row = context.tables().printer.Row(function);
  const std::size_t first = on ? 0 : 3;
  std::string sequence(3, '\0');
  for (std::size_t i = 0; i < 3; ++i) sequence[i] = static_cast<char>(row[first + i]);
  WriteBytes(context, sequence);
}

std::uint8_t QueryPrinterStatus(screen_base::ProgramContext& context) { return context.machine.printer.Status(); }

// The screen under the box is saved only when the box is drawn: a list asks
// before each of its items.
// The area saved reaches one row below the box, for the row of a reason.
bool PrinterReady(screen_base::ProgramContext& context) {
  std::uint8_t status = QueryPrinterStatus(context);
  if (status == kReadyStatus) return true;
  console::CoveredArea covered = CoverBoxArea(context, kBottomRow + 1);
  for (;;) {
    DrawErrorDialog(context, status, PrinterReason(context));
    console::Beep(context.machine);
    const bool retry = ReadEnterOrEscape(context);
    covered.Restore();
    if (!retry) {
      context.machine.printer.AbandonPrintout();
      return false;
    }
    status = QueryPrinterStatus(context);
    if (status == kReadyStatus) return true;
  }
}

bool RunPrintout(screen_base::ProgramContext& context, std::string_view title, const std::function<void()>& printout) {
  context.machine.printer.NamePrintout(title);
  try {
    printout();
    EndPrintout(context);
    return true;
  } catch (const PrinterWriteFailed&) {
  } catch (const PrintoutAbandoned&) {
    return false;
  }
  const std::string reason = PrinterReason(context);
  console::CoveredArea covered = CoverBoxArea(context, reason.empty() ? kBottomRow : kBottomRow + 1);
  ShowWriteFailure(context, reason);
  console::Beep(context.machine);
  context.ReadKey();
  covered.Restore();
  return false;
}

}  // namespace printouts
