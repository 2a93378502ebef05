/*
 * Lets the user edit the printer's name and the three-byte on- and off-sequences of nine printer
 * functions, and prints a protocol that lists them and tries them out. PrinterParametersScreen
 * saves the screen beneath, draws the layout and values, and serves keys until Enter or ESC.
 * Screen and protocol share the printer profile in the context's tables: the editors change it
 * there, so F2 tests values just typed, before the save on leaving. The protocol writes through
 * the printer channel, and an exception from a write that cannot be completed unwinds through
 * these functions to RunPrintout.
 */
#include "printouts/printer_parameters.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "console/box_drawing.h"
#include "console/field_editors.h"
#include "console/keys.h"
#include "console/menu_box.h"
#include "console/screen_cells.h"
#include "console/screen_size.h"
#include "console/text_format.h"
#include "printouts/printer_channel.h"
#include "screen_base/data_saving.h"

namespace printouts {

namespace {

using base::operator""_cp;
using store::PrinterFunction;
namespace box = console::box;

// The functions the screen and the protocol show, in the order of their
// rows: screen rows B..J are control-code rows 1..9.
struct FunctionLine {
  PrinterFunction function;
  std::string_view label;
};

// The screen finds a function's codes by its position here (index 0 is controlCodes row 1, letter
// B), while the protocol looks them up by the enumerator. Moving an entry would therefore put its
// label beside another function's bytes on the screen, though not in the protocol.
constexpr std::array<FunctionLine, 9> kFunctionLines = {{
    {PrinterFunction::FormFeed, "Seitenvorschub"},
    {PrinterFunction::LineFeed, "Zeilenvorschub"},
    {PrinterFunction::Bold, "Fettdruck"},
    {PrinterFunction::Condensed, "Schmaldruck"},
    {PrinterFunction::DoubleWidth, "Breitschrift"},
    {PrinterFunction::DoubleHeight, "Doppelt hoch"},
    {PrinterFunction::Italic, "Kursivdruck"},
    {PrinterFunction::Underline, "Unterstreichen"},
    {PrinterFunction::CharSpacing, "Zeichenabstand"},
}};

// ---- the screen ---------------------------------------------------------

constexpr int kScreenWidth = console::kScreenColumns;
// One row above the box, because DrawLayout also changes a cell in row 4. Saving from row 5 would
// leave the join standing in the settings screen's top line on return.
constexpr int kSavedFirstRow = 4;
constexpr int kSavedLastRow = console::kLastDrawnRow;
constexpr int kJoinColumn = 3;  // where the column line meets the settings screen's top line
constexpr int kJoinRow = 4;
constexpr int kNameColumn = 42;
constexpr int kNameRow = 5;
constexpr int kNameMaxLength = 30;
constexpr int kFirstFunctionRow = 9;  // screen row of control-code row 1
constexpr int kValueWidth = 3;
// The first three columns hold the on-sequence and the last three the off-sequence, matching bytes
// 0..2 and 3..5 that SendControl picks.
constexpr std::array<int, 6> kValueColumns = {40, 45, 50, 58, 63, 68};
constexpr int kCursorColumn = 77;
constexpr int kCursorRow = 22;
constexpr console::KeyCode kLowerCaseOffset = 32;
constexpr console::KeyCode kLowerCaseAbove = 90;

// The function row of a screen letter: B..J give 1..9, anything else 0.
int FunctionRowOfKey(console::KeyCode key) {
  // 'B' (66) gives 1 and 'J' (74) gives 9. 'A' gives 0 like any unrelated key, since it belongs to
  // the printer name and has no control-code row.
  const int row = key - 'A';
  return row >= 1 && row <= static_cast<int>(kFunctionLines.size()) ? row : 0;
}

// Rows 5..23 under the settings screen's top line; the column line of the
// function letters runs from the join down to the separator above the notes.
constexpr std::array<int, 1> kLetterLine = {kJoinColumn};
constexpr console::MenuBox kLayout{
    .leftColumn = 1, .topRow = kNameRow, .width = kScreenWidth, .innerLines = kLetterLine};
constexpr int kLetterColumn = 2;
constexpr int kLabelColumn = 6;
constexpr int kNoteColumn = 4;
// At namespace scope: in the initializer list of LayoutRows the literal
// makes clang 14 crash, now and then, while it notes why that list is no
// constant.
constexpr std::string_view kTitleRow =
    "│A│  Druckerparameter     Druckername:                                         ║"_cp;
constexpr std::array<std::string_view, 3> kNotes = {
    "Bitte geben Sie die Dezimalwerte der Steuerzeichen für Ihren Drucker ein."_cp,
    "Durch Eingabe von 0 in alle Werte wird die Funktion gelöscht."_cp,
    "[F2]  Ausdruck Einstellungsprotokoll / Druckertest           [ESC] zurück"_cp,
};

std::string FunctionRowText(int row) {
  const std::string label =
      kLayout.Text(kLabelColumn, kFunctionLines[static_cast<std::size_t>(row - 1)].label, box::kLeft);
  return kLayout.WithText(label, kLetterColumn, std::string(1, static_cast<char>('A' + row)));
}

// Builds 19 rows for screen rows 5..23: four of heading, nine functions, an empty one, a
// separator, three notes and the bottom. The four heading rows are what puts row B on screen row
// 9, so a row added above the functions needs kFirstFunctionRow moved too, or the values land
// beside the wrong labels.
std::vector<std::string> LayoutRows() {
  const std::string columnLine = std::string(1, box::kLeft) + ' ' + box::kLeft;
  std::vector<std::string> rows = {
      std::string(kTitleRow),
      std::string(1, box::kLeft) + ' ' +
          console::FrameRow(box::kSeparatorLeft, box::kTop, box::kSeparatorRight, kScreenWidth - 2),
      kLayout.Text(kLabelColumn, "Funktion:                         Einschalten:      Ausschalten:", box::kLeft),
      columnLine + console::FrameRow('-', '-', box::kRight, kScreenWidth - 3),
  };
  for (int row = 1; row <= static_cast<int>(kFunctionLines.size()); ++row) rows.push_back(FunctionRowText(row));
  rows.push_back(kLayout.Empty(box::kLeft));
  rows.push_back(kLayout.Separator(box::kLineUp));
  for (const std::string_view note : kNotes) rows.push_back(kLayout.Text(kNoteColumn, note));
  rows.push_back(kLayout.Bottom());
  return rows;
}

void DrawLayout(screen_base::ProgramContext& context) {
  console::WriteAt(context.console(), kJoinColumn, kJoinRow, std::string_view(&box::kLineDown, 1));
  kLayout.Draw(context.console(), LayoutRows());
}

void DrawValues(screen_base::ProgramContext& context) {
  const store::PrinterProfile& printer = context.tables().printer;
  // Row 0 of controlCodes has no line on this screen, so counting starts at 1; row 9 lands on
  // screen row 9 + 9 - 1 = 17.
  for (int row = 1; row <= static_cast<int>(kFunctionLines.size()); ++row) {
    const store::ControlCodeRow& codes = printer.controlCodes[row];
    for (std::size_t i = 0; i < kValueColumns.size(); ++i) {
      console::WriteAt(context.console(), kValueColumns[i], kFirstFunctionRow + row - 1,
                       console::RightAligned(codes[i], kValueWidth));
    }
  }
  console::WriteAt(context.console(), kNameColumn, kNameRow, printer.printerName.View());
}

void EditPrinterName(screen_base::ProgramContext& context) {
  store::ShortText<255>& name = context.tables().printer.printerName;
  // The editor works on a copy, so the table keeps the old name until the editor returns.
  std::string text = name.Str();
  console::EditTextField(context.machine, kNameColumn, kNameRow, kNameMaxLength, "", text);
  name = text;
}

// Each byte is edited in the table itself, so that it follows every digit.
void EditFunctionRow(screen_base::ProgramContext& context, int row) {
  store::ControlCodeRow& codes = context.tables().printer.controlCodes[row];
  // There is no early way out: all six fields are visited in turn, the on-sequence first.
  for (std::size_t i = 0; i < kValueColumns.size(); ++i) {
    console::EditByteField(context.machine, kValueColumns[i], kFirstFunctionRow + row - 1, kValueWidth, "", codes[i]);
  }
}

void PrintProtocolIfReady(screen_base::ProgramContext& context) {
  // The ready check runs inside the printout, so that the printer already has the title by then.
  // When the user gives up in that dialog, the lambda just returns before writing anything. The
  // result is not needed, as RunPrintout shows its own message for a failed write.
  RunPrintout(context, "Druckereinstellungen", [&] {
    if (!PrinterReady(context)) return;
    PrintPrinterProtocol(context);
  });
}

// ---- the protocol ---------------------------------------------------------

constexpr std::string_view kIndent = "    ";
constexpr std::size_t kProtocolLabelWidth = 24;
// The widths add up to 37; with the 24 of the label a line is 61 characters long, the same as the
// rule of 4 blanks and 57 dashes above it. A byte has at most three digits, so even the first
// width holds it; the 10 sets the off-sequence apart.
constexpr std::array<int, 6> kProtocolValueWidths = {3, 6, 6, 10, 6, 6};
constexpr std::uint8_t kSpacingSteps = 25;

// Decimal digits without leading zeros or blanks.
std::string Decimal(int value) { return console::RightAligned(value, 1); }

void WriteLine(screen_base::ProgramContext& context, std::string_view text) {
  WriteText(context, text);
  WriteLineEnd(context);
}

void WriteEmptyLines(screen_base::ProgramContext& context, int count) {
  for (int i = 0; i < count; ++i) WriteLineEnd(context);
}

void WriteTitle(screen_base::ProgramContext& context) {
  const store::Tables& tables = context.tables();
  const pc::DosDate& today = tables.today;
  SendControl(context, PrinterFunction::Bold, true);
  WriteText(context, std::string(kIndent) + "PROTOKOLL DRUCKEREINSTELLUNG VOM " + Decimal(today.day) + "." +
                         Decimal(today.month) + "." + Decimal(today.year));
  WriteText(context, " FÜR \""_cp);
  WriteText(context, tables.printer.printerName.View());
  WriteLine(context, "\"");
  SendControl(context, PrinterFunction::Bold, false);
}

void WriteSettingsTable(screen_base::ProgramContext& context) {
  WriteLine(context, "    Funktion:             einschalten           ausschalten");
  WriteLine(context, std::string(kIndent) + std::string(57, '-'));
  for (const FunctionLine& line : kFunctionLines) {
    const store::ControlCodeRow& codes = context.tables().printer.Row(line.function);
    std::string text = console::PadRight(std::string(kIndent) + std::string(line.label), kProtocolLabelWidth);
    for (std::size_t i = 0; i < codes.size(); ++i) text += console::RightAligned(codes[i], kProtocolValueWidths[i]);
    WriteLine(context, text);
  }
}

// A test line between the function's on- and off-sequence; the off-sequence
// follows the line end. lead goes out before the on-sequence.
void WriteStyledLine(screen_base::ProgramContext& context, PrinterFunction function, std::string_view lead,
                     std::string_view text) {
  // The lead stays in normal style: callers pass the indent here where the style would widen,
  // narrow or underline the blanks. With an empty lead nothing is sent, and the indent, if any, is
  // part of text.
  WriteText(context, lead);
  SendControl(context, function, true);
  WriteLine(context, text);
  SendControl(context, function, false);
}

// Every letter one spacing unit wider than the one before; the parameter
// stays at the last amount.
void WriteSpacingTest(screen_base::ProgramContext& context) {
  WriteText(context, "    Zeichenbreite: ");
  for (std::uint8_t amount = 1; amount <= kSpacingSteps; ++amount) {
    // Index 2 is the last byte of the on-sequence, so each pass sends the two entered bytes
    // followed by the amount, 1 to 25. This writes to the shared table, not to a copy.
    context.tables().printer.Row(PrinterFunction::CharSpacing)[2] = amount;
    SendControl(context, PrinterFunction::CharSpacing, true);
    WriteText(context, "A");
  }
  WriteLineEnd(context);
  SendControl(context, PrinterFunction::CharSpacing, false);
  WriteEmptyLines(context, 1);
}

void WritePrinterTest(screen_base::ProgramContext& context) {
  SendControl(context, PrinterFunction::Bold, true);
  WriteText(context, "    DRUCKERTEST DER EINGEGEBENEN WERTE:");
  SendControl(context, PrinterFunction::Bold, false);
  WriteLineEnd(context);
  WriteEmptyLines(context, 1);
  WriteLine(context, "    Druckertest Normalschrift");
  // Only the on-sequence is sent for the line feed, as for the form feed at the end: they act once
  // and leave no style to switch off.
  SendControl(context, PrinterFunction::LineFeed, true);
  WriteLine(context, "    Über dieser Zeile muß ein Zeilenvorschub (Leerzeile) sein."_cp);
  WriteStyledLine(context, PrinterFunction::Bold, "", "    Druckertest Fettdruck");
  WriteStyledLine(context, PrinterFunction::Condensed, kIndent, "Druckertest Schmalschrift");
  WriteStyledLine(context, PrinterFunction::DoubleWidth, kIndent, "Druckertest Breitschrift");
  WriteStyledLine(context, PrinterFunction::DoubleHeight, "", "    Druckertest doppelt hoch");
  WriteStyledLine(context, PrinterFunction::Italic, "", "    Druckertest Kursivschrift");
  WriteStyledLine(context, PrinterFunction::Underline, kIndent, "Druckertest unterstrichen");
  WriteSpacingTest(context);
  WriteLine(context, "    --> und jetzt werfe ich die Seite ganz aus dem Drucker..., ja ?");
  // Must stay last, since whatever follows would go onto the next page.
  SendControl(context, PrinterFunction::FormFeed, true);
}

}  // namespace

void PrinterParametersScreen(screen_base::ProgramContext& context) {
  console::SavedScreenRect saved;
  context.cells.SaveScreenRect(saved, 1, kScreenWidth, kSavedFirstRow, kSavedLastRow);
  DrawLayout(context);
  DrawValues(context);
  for (;;) {
    // Drawing and the field editors move the cursor, so it is put back before each key is awaited.
    context.console().GotoXY(kCursorColumn, kCursorRow);
    context.lastKey = context.ReadKey();
    // Compared with the key as it was read: the shift to capitals below would alter any code above
    // 90.
    if (context.lastKey == console::kF2) PrintProtocolIfReady(context);
    // Makes the letters work in either case: 'b' (98) becomes 'B' (66). Codes 91..96 turn into
    // 59..64, just short of 'A' (65), and so select nothing.
    if (context.lastKey > kLowerCaseAbove) context.lastKey -= kLowerCaseOffset;
    if (context.lastKey == 'A') EditPrinterName(context);
    if (const int row = FunctionRowOfKey(context.lastKey); row != 0) EditFunctionRow(context, row);
    // The editors receive the machine or the tables' fields but do not set lastKey here, so the
    // key that ends a field does not also end the screen.
    if (context.lastKey == console::kEnter || context.lastKey == console::kEscape) break;
  }
  context.cells.RestoreScreenRect(saved, 1, kScreenWidth, kSavedFirstRow, kSavedLastRow);
  context.lastKey = 0;
  // Reached by Enter and ESC alike, with or without a change. ESC does not undo anything, because
  // the edits are already in the tables.
  screen_base::SaveCompletedOperation(context);
}

// The settings table has to come before the test: WriteSpacingTest overwrites a byte of the
// character spacing row, and in the other order the table would list 25 there instead of the value
// entered.
void PrintPrinterProtocol(screen_base::ProgramContext& context) {
  WriteTitle(context);
  WriteEmptyLines(context, 2);
  WriteSettingsTable(context);
  WriteEmptyLines(context, 4);
  WritePrinterTest(context);
}

}  // namespace printouts
