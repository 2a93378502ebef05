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

constexpr int kScreenWidth = 80;
constexpr int kSavedFirstRow = 4;
constexpr int kSavedLastRow = 24;
constexpr int kJoinColumn = 3;  // where the column line meets the settings screen's top line
constexpr int kJoinRow = 4;
constexpr int kNameColumn = 42;
constexpr int kNameRow = 5;
constexpr int kNameMaxLength = 30;
constexpr int kFirstFunctionRow = 9;  // screen row of control-code row 1
constexpr int kValueWidth = 3;
constexpr std::array<int, 6> kValueColumns = {40, 45, 50, 58, 63, 68};
constexpr int kCursorColumn = 77;
constexpr int kCursorRow = 22;
constexpr console::KeyCode kLowerCaseOffset = 32;
constexpr console::KeyCode kLowerCaseAbove = 90;

// The function row of a screen letter: B..J give 1..9, anything else 0.
int FunctionRowOfKey(console::KeyCode key) {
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

void DrawLayout(screen_base::ProgramContext& program) {
  console::WriteAt(program.console(), kJoinColumn, kJoinRow, std::string_view(&box::kLineDown, 1));
  kLayout.Draw(program.console(), LayoutRows());
}

void DrawValues(screen_base::ProgramContext& program) {
  const store::PrinterProfile& printer = program.tables().printer;
  for (int row = 1; row <= static_cast<int>(kFunctionLines.size()); ++row) {
    const store::ControlCodeRow& codes = printer.controlCodes[row];
    for (std::size_t i = 0; i < kValueColumns.size(); ++i) {
      console::WriteAt(program.console(), kValueColumns[i], kFirstFunctionRow + row - 1,
                       console::RightAligned(codes[i], kValueWidth));
    }
  }
  console::WriteAt(program.console(), kNameColumn, kNameRow, printer.printerName.View());
}

void EditPrinterName(screen_base::ProgramContext& program) {
  store::ShortText<255>& name = program.tables().printer.printerName;
  std::string text = name.Str();
  console::EditTextField(program.machine, kNameColumn, kNameRow, kNameMaxLength, "", text);
  name = text;
}

// Each byte is edited in the table itself, so that it follows every digit.
void EditFunctionRow(screen_base::ProgramContext& program, int row) {
  store::ControlCodeRow& codes = program.tables().printer.controlCodes[row];
  for (std::size_t i = 0; i < kValueColumns.size(); ++i) {
    console::EditByteField(program.machine, kValueColumns[i], kFirstFunctionRow + row - 1, kValueWidth, "", codes[i]);
  }
}

void PrintProtocolIfReady(screen_base::ProgramContext& program) {
  RunPrintout(program, [&] {
    if (!PrinterReady(program)) return;
    PrintPrinterProtocol(program);
  });
}

// ---- the protocol ---------------------------------------------------------

constexpr std::string_view kIndent = "    ";
constexpr std::size_t kProtocolLabelWidth = 24;
constexpr std::array<int, 6> kProtocolValueWidths = {3, 6, 6, 10, 6, 6};
constexpr std::uint8_t kSpacingSteps = 25;

// Decimal digits without leading zeros or blanks.
std::string Decimal(int value) { return console::RightAligned(value, 1); }

void WriteLine(screen_base::ProgramContext& program, std::string_view text) {
  WriteText(program, text);
  WriteLineEnd(program);
}

void WriteEmptyLines(screen_base::ProgramContext& program, int count) {
  for (int i = 0; i < count; ++i) WriteLineEnd(program);
}

void WriteTitle(screen_base::ProgramContext& program) {
  const store::Tables& tables = program.tables();
  const pc::DosDate& today = tables.today;
  SendControl(program, PrinterFunction::Bold, true);
  WriteText(program, std::string(kIndent) + "PROTOKOLL DRUCKEREINSTELLUNG VOM " + Decimal(today.day) + "." +
                         Decimal(today.month) + "." + Decimal(today.year));
  WriteText(program, " FÜR \""_cp);
  WriteText(program, tables.printer.printerName.View());
  WriteLine(program, "\"");
  SendControl(program, PrinterFunction::Bold, false);
}

void WriteSettingsTable(screen_base::ProgramContext& program) {
  WriteLine(program, "    Funktion:             einschalten           ausschalten");
  WriteLine(program, std::string(kIndent) + std::string(57, '-'));
  for (const FunctionLine& line : kFunctionLines) {
    const store::ControlCodeRow& codes = program.tables().printer.Row(line.function);
    std::string text = console::PadRight(std::string(kIndent) + std::string(line.label), kProtocolLabelWidth);
    for (std::size_t i = 0; i < codes.size(); ++i) text += console::RightAligned(codes[i], kProtocolValueWidths[i]);
    WriteLine(program, text);
  }
}

// A test line between the function's on- and off-sequence; the off-sequence
// follows the line end. lead goes out before the on-sequence.
void WriteStyledLine(screen_base::ProgramContext& program, PrinterFunction function, std::string_view lead,
                     std::string_view text) {
  WriteText(program, lead);
  SendControl(program, function, true);
  WriteLine(program, text);
  SendControl(program, function, false);
}

// Every letter one spacing unit wider than the one before; the parameter
// stays at the last amount.
void WriteSpacingTest(screen_base::ProgramContext& program) {
  WriteText(program, "    Zeichenbreite: ");
  for (std::uint8_t amount = 1; amount <= kSpacingSteps; ++amount) {
    program.tables().printer.Row(PrinterFunction::CharSpacing)[2] = amount;
    SendControl(program, PrinterFunction::CharSpacing, true);
    WriteText(program, "A");
  }
  WriteLineEnd(program);
  SendControl(program, PrinterFunction::CharSpacing, false);
  WriteEmptyLines(program, 1);
}

void WritePrinterTest(screen_base::ProgramContext& program) {
  SendControl(program, PrinterFunction::Bold, true);
  WriteText(program, "    DRUCKERTEST DER EINGEGEBENEN WERTE:");
  SendControl(program, PrinterFunction::Bold, false);
  WriteLineEnd(program);
  WriteEmptyLines(program, 1);
  WriteLine(program, "    Druckertest Normalschrift");
  SendControl(program, PrinterFunction::LineFeed, true);
  WriteLine(program, "    Über dieser Zeile muß ein Zeilenvorschub (Leerzeile) sein."_cp);
  WriteStyledLine(program, PrinterFunction::Bold, "", "    Druckertest Fettdruck");
  WriteStyledLine(program, PrinterFunction::Condensed, kIndent, "Druckertest Schmalschrift");
  WriteStyledLine(program, PrinterFunction::DoubleWidth, kIndent, "Druckertest Breitschrift");
  WriteStyledLine(program, PrinterFunction::DoubleHeight, "", "    Druckertest doppelt hoch");
  WriteStyledLine(program, PrinterFunction::Italic, "", "    Druckertest Kursivschrift");
  WriteStyledLine(program, PrinterFunction::Underline, kIndent, "Druckertest unterstrichen");
  WriteSpacingTest(program);
  WriteLine(program, "    --> und jetzt werfe ich die Seite ganz aus dem Drucker..., ja ?");
  SendControl(program, PrinterFunction::FormFeed, true);
}

}  // namespace

void PrinterParametersScreen(screen_base::ProgramContext& program) {
  console::SavedScreenRect saved;
  program.cells.SaveScreenRect(saved, 1, kScreenWidth, kSavedFirstRow, kSavedLastRow);
  DrawLayout(program);
  DrawValues(program);
  for (;;) {
    program.console().GotoXY(kCursorColumn, kCursorRow);
    program.lastKey = program.ReadKey();
    if (program.lastKey == console::kF2) PrintProtocolIfReady(program);
    if (program.lastKey > kLowerCaseAbove) program.lastKey -= kLowerCaseOffset;
    if (program.lastKey == 'A') EditPrinterName(program);
    if (const int row = FunctionRowOfKey(program.lastKey); row != 0) EditFunctionRow(program, row);
    if (program.lastKey == console::kEnter || program.lastKey == console::kEscape) break;
  }
  program.cells.RestoreScreenRect(saved, 1, kScreenWidth, kSavedFirstRow, kSavedLastRow);
  program.lastKey = 0;
  screen_base::SaveCompletedOperation(program);
}

void PrintPrinterProtocol(screen_base::ProgramContext& program) {
  WriteTitle(program);
  WriteEmptyLines(program, 2);
  WriteSettingsTable(program);
  WriteEmptyLines(program, 4);
  WritePrinterTest(program);
}

}  // namespace printouts
