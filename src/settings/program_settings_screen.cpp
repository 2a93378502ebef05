/*
 * Shows the program's settings as one full-screen form and changes them by single key letters. Two
 * tables carry the screen: one holds the fixed texts, the other links each letter to a settings
 * byte and its place, and serves both the display and the key handling. The frame is drawn once;
 * then a loop writes the values, reads a key into context.lastKey and acts on it. Changes go
 * straight into context.tables(), and leaving with ESC or Enter alike saves them.
 */
#include "settings/program_settings_screen.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/box_drawing.h"
#include "console/field_editors.h"
#include "console/keys.h"
#include "console/menu_box.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "printouts/printer_parameters.h"
#include "screen_base/data_saving.h"
#include "screen_base/main_menu_drawing.h"

namespace settings {

namespace {

using base::operator""_cp;
using console::FrameRow;
using store::Setting;
namespace box = console::box;

// ---- the frame ------------------------------------------------------------

// The inner lines that set off the two letter columns (2 and 42); they run
// from the heading's separator to the bottom separator.
constexpr std::array<int, 3> kInnerLines = {3, 41, 43};
constexpr console::MenuBox kFrame = console::FullWidthFrame(kInnerLines);
constexpr int kHeadingSeparatorRow = 6;
constexpr int kFirstInnerRow = 7;
constexpr int kLastInnerRow = 20;
constexpr int kBottomSeparatorRow = 21;
constexpr int kFrameBottomRow = 23;
// The right part's separators run from its inner line at column 43 to the
// right edge; the left part goes on through them.
constexpr int kRightSeparatorColumn = 43;
constexpr std::array<int, 2> kRightSeparatorRows = {12, 15};

// Columns and rows count from 1. A text with an umlaut needs _cp: its size in bytes is taken as
// its width on the screen, which holds only with one byte per character.
struct Label {
  int column;
  int row;
  std::string_view text;
};

// Every fixed text of the frame, the key letters included.
constexpr auto kLabels = std::to_array<Label>({
    {5, 5, "Programmeinstellungen"},
    {8, 7, "TAGESKARTE"},
    {48, 7, "SPEISEKARTEN"},
    {2, 8, "A"},
    {9, 8, "Fettdruck"},
    {27, 8, "(2./3.Zeile)"},
    {42, 8, "M"},
    {49, 8, "Fettdruck"},
    {66, 8, "(2./3.Zeile)"},
    {2, 9, "B"},
    {9, 9, "Schmaldruck"},
    {27, 9, "(2./3.Zeile)"},
    {42, 9, "N"},
    {49, 9, "Schmaldruck"},
    {66, 9, "(2./3.Zeile)"},
    {2, 10, "C"},
    {9, 10, "Zeichenabstand"},
    {27, 10, "(2./3.Zeile)"},
    {42, 10, "O"},
    {2, 11, "D"},
    {9, 11, "Anzahl Kartenzeilen"},
    {2, 12, "E"},
    {9, 12, "Leerzeilen oben"},
    {2, 13, "F"},
    {9, 13, "Leerzeichen links"},
    {46, 13, "Pfad von COMMAND.COM"},
    {42, 14, "S"},
    {42, 17, "V"},
    {49, 17, "Datum Speiseeintrag"},
    {8, 18, "LISTENAUSDRUCK"},
    {2, 19, "K"},
    {9, 19, "Zeilenanzahl pro Seite"},
    {46, 20, "<ESC> Rückkehr zum Hauptmenü"_cp},
});

constexpr bool IsRightSeparatorRow(int row) {
  for (const int separatorRow : kRightSeparatorRows) {
    if (row == separatorRow) return true;
  }
  return false;
}

// The frame row without its labels.
std::string BareFrameRow(int row) {
  if (row == kFrame.topRow) return kFrame.Top();
  if (row == kFrameBottomRow) return kFrame.Bottom();
  if (row == kHeadingSeparatorRow) return kFrame.Separator(box::kLineDown);
  if (row == kBottomSeparatorRow) return kFrame.Separator(box::kLineUp);
  // Rows 5 (the title) and 22 (the prompt) fall outside 7..20 and so get no inner lines.
  if (row < kFirstInnerRow || row > kLastInnerRow) return kFrame.Empty();
  std::string line = kFrame.Empty(box::kLeft);
  if (IsRightSeparatorRow(row)) {
    constexpr int kWidth = kFrame.RightColumn() - kRightSeparatorColumn + 1;
    line.replace(kRightSeparatorColumn - 1, kWidth,
                 FrameRow(box::kSeparatorLeft, box::kTop, box::kSeparatorRight, kWidth));
  }
  return line;
}

std::string FrameRowWithLabels(int row) {
  std::string line = BareFrameRow(row);
  for (const Label& label : kLabels) {
    // Column 1 is index 0, so "B" at column 2 goes to index 1. Exactly as many bytes are replaced
    // as are put in, so the frame lines to the right keep their columns.
    if (label.row == row) line.replace(label.column - 1, label.text.size(), label.text);
  }
  return line;
}

void DrawFrame(screen_base::ProgramContext& context) {
  for (int row = kFrame.topRow; row <= kFrameBottomRow; ++row) {
    kFrame.Write(context.console(), row, FrameRowWithLabels(row));
  }
}

// ---- the values and their keys --------------------------------------------

constexpr char kMarkOn = "√"_cp[0];
constexpr char kMarkOff = "·"_cp[0];
constexpr int kNumberWidth = 2;

constexpr int kPathColumn = 46;
constexpr int kPathRow = 14;
constexpr int kPathWidth = 31;
constexpr console::KeyCode kPathKey = 'S';

constexpr int kPromptColumn = 5;
constexpr int kPromptRow = 22;
constexpr std::string_view kPrompt = "Drücken Sie den gewünschten Kennbuchstaben !         [F2] Drucker    "_cp;
// The prompt fills columns 5..73. In UTF-8 its two umlauts would make it 71 bytes, so the check
// also shows that the text was converted.
static_assert(kPrompt.size() == 69);

enum class Kind { kToggle, kNumber };

// Screen columns start at 1, so 0 is free to mark a setting that has a key but no place on the
// form, here Z.
constexpr int kNotShown = 0;

// A setting, the upper-case letter that changes it, and where it is shown
// (a number from its first column, a toggle's mark in its column).
struct SettingKey {
  console::KeyCode letter;
  Setting setting;
  Kind kind;
  int column;
  int row;
};

// In the order the keys are tested.
constexpr auto kSettingKeys = std::to_array<SettingKey>({
    {'V', Setting::showEntryDates, Kind::kToggle, 46, 17},
    {'A', Setting::dailyBoldLines2And3, Kind::kToggle, 6, 8},
    {'B', Setting::dailyCondensedLines2And3, Kind::kToggle, 6, 9},
    {'M', Setting::cardBoldLines2And3, Kind::kToggle, 46, 8},
    {'N', Setting::cardCondensedLines2And3, Kind::kToggle, 46, 9},
    {'Z', Setting::greenMenuColours, Kind::kToggle, kNotShown, kNotShown},
    {'C', Setting::dailySpacingLines2And3, Kind::kNumber, 5, 10},
    {'D', Setting::dailyCardLineCount, Kind::kNumber, 5, 11},
    {'E', Setting::dailyTopBlankLines, Kind::kNumber, 5, 12},
    {'F', Setting::leftMarginSpaces, Kind::kNumber, 5, 13},
    {'K', Setting::listLinesPerPage, Kind::kNumber, 5, 19},
});

// Adds 32 to get the lower-case code: for 'S' (83) both 83 and 115 match. This works only when
// upperCaseLetter is in A..Z.
bool IsLetterKey(console::KeyCode key, console::KeyCode upperCaseLetter) {
  return key == upperCaseLetter || key == upperCaseLetter + ('a' - 'A');
}

// Only 1 counts as on: any other value read from the file shows as off.
std::string ValueText(Kind kind, std::uint8_t value) {
  if (kind == Kind::kNumber) return console::RightAligned(value, kNumberWidth);
  return std::string(1, value == 1 ? kMarkOn : kMarkOff);
}

void WriteValues(screen_base::ProgramContext& context) {
  pc::TextConsole& console = context.console();
  const store::Tables& tables = context.tables();
  for (const SettingKey& key : kSettingKeys) {
    if (key.column == kNotShown) continue;
    console::WriteAt(console, key.column, key.row, ValueText(key.kind, tables.settings[key.setting]));
  }
  // Padding to 31 columns blanks the rest of a longer path shown before.
  console::WriteAt(console, kPathColumn, kPathRow, console::PadRight(tables.commandProcessorPath.View(), kPathWidth));
  console::WriteAt(console, kPromptColumn, kPromptRow, kPrompt);
}

// Works on the byte in the tables itself, so the next WriteValues shows the new value; this screen
// saves it only on leaving.
void ChangeSetting(screen_base::ProgramContext& context, const SettingKey& key) {
  std::uint8_t& value = context.tables().settings[key.setting];
  if (key.kind == Kind::kToggle) {
    // Any value but 0 turns to 0: a 2 from the file, shown as off, becomes 0 at the first key
    // press and 1 at the second.
    value = value == 0 ? 1 : 0;
  } else {
    console::EditByteField(context.machine, key.column, key.row, kNumberWidth, "", value);
  }
}

void EditPath(screen_base::ProgramContext& context) {
  store::ShortText<255>& path = context.tables().commandProcessorPath;
  // The editor works on a std::string copy, which then replaces the stored path however the
  // editing ended.
  std::string text = path.Str();
  console::EditTextField(context.machine, kPathColumn, kPathRow, kPathWidth, "", text);
  path = text;
}

// A letter takes the first matching entry of the table; the path has its own test because it is a
// text, not a settings byte. Keys without a match, ESC and Enter among them, change nothing here.
void ActOnKey(screen_base::ProgramContext& context) {
  if (context.lastKey == console::kF2) {
    printouts::PrinterParametersScreen(context);
    return;
  }
  for (const SettingKey& key : kSettingKeys) {
    if (IsLetterKey(context.lastKey, key.letter)) {
      ChangeSetting(context, key);
      return;
    }
  }
  if (IsLetterKey(context.lastKey, kPathKey)) EditPath(context);
}

}  // namespace

void EditProgramSettings(screen_base::ProgramContext& context) {
  DrawFrame(context);
  do {
    WriteValues(context);
    context.lastKey = context.ReadKey();
    // ActOnKey may hand the context to the printer screen, so the loop's condition tests lastKey
    // as it stands after this call, not necessarily the key just read.
    ActOnKey(context);
  } while (context.lastKey != console::kEscape && context.lastKey != console::kEnter);
  screen_base::SaveCompletedOperation(context);
  screen_base::DrawMainMenu(context);
}

}  // namespace settings
