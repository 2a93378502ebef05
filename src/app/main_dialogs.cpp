/*
 * Shows the boxes and notices around the main menu. The exit question, the help and the
 * information are boxes over the menu; they draw it anew before they return and leave their result
 * in context.lastKey. The notices at start-up and the reminder at the end write coloured text at
 * fixed places instead, and set the colour back to light grey for whatever is written next.
 */
#include "app/main_dialogs.h"

#include <string>
#include <vector>

#include "console/menu_box.h"
#include "console/screen_cells.h"
#include "screen_base/main_menu_drawing.h"

namespace app {

namespace {

using base::operator""_cp;
using screen_base::DrawMainMenu;
using screen_base::ProgramContext;

constexpr std::uint8_t kLightGrey = 7;
constexpr std::uint8_t kLightRed = 12;
// The blink bit of a text attribute, added to a colour: kLightRed + kBlink is 12 + 128 = 140.
constexpr std::uint8_t kBlink = 128;

// Any key ends the wait. It only acknowledges the box, so lastKey is set to 0 and the key is not
// left there as a choice.
void WaitForKeyThenMenu(ProgramContext& context) {
  context.ReadKey();
  context.lastKey = 0;
  DrawMainMenu(context);
}

}  // namespace

// The answer goes back in lastKey: kF10 for yes, 0 for no. Other keys, ESC and Enter among them,
// are ignored and the question stays.
void ConfirmExit(ProgramContext& context) {
  constexpr console::MenuBox kBox{.leftColumn = 30, .topRow = 15, .width = 40};
  // Text takes screen columns, not offsets in the box: 34 is the fifth column of a box that begins
  // in column 30.
  kBox.Draw(context.console(), {
                                   kBox.Top(),
                                   kBox.Empty(),
                                   kBox.Text(34, "Wollen Sie das Programm beenden ?"),
                                   kBox.Text(42, "(J)a  oder  (N)ein"),
                                   kBox.Empty(),
                                   kBox.Bottom(),
                               });
  for (;;) {
    const console::KeyCode key = context.ReadKey();
    if (key == 'j' || key == 'J') {
      context.lastKey = console::kF10;
      break;
    }
    if (key == 'n' || key == 'N') {
      context.lastKey = 0;
      break;
    }
  }
  // Drawn after either answer, since the box has overwritten part of the menu.
  DrawMainMenu(context);
}

void ShowHelp(ProgramContext& context) {
  constexpr console::MenuBox kBox{.leftColumn = 26, .topRow = 11, .width = 39, .blankBefore = true};
  kBox.Draw(context.console(), {
                                   kBox.Top(),
                                   kBox.Centred("H I L F E"),
                                   kBox.Separator(),
                                   kBox.Empty(),
                                   kBox.Centred("Das Hilfesystem wird zur Zeit"),
                                   kBox.Empty(),
                                   kBox.Centred("programmiert !"),
                                   kBox.Empty(),
                                   kBox.Bottom(),
                               });
  WaitForKeyThenMenu(context);
}

// Over the main menu's box, row for row.
void ShowInfo(ProgramContext& context) {
  constexpr console::MenuBox kBox = console::kMainMenuBox;
  // One row for each row of the menu's box, blank until replaced below; an index counts from the
  // top edge. The box needs at least 15 rows, or the bottom edge would replace row 13 or that
  // index would lie past the end.
  std::vector<std::string> rows(console::kMainMenuBottomRow - console::kMainMenuTopRow + 1, kBox.Empty());
  rows[0] = kBox.Top();
  rows[1] = kBox.Text(4, "P R O G R A M M - Information");
  rows[2] = kBox.Separator();
  // Two texts in one row: the label fills columns 5 to 18, and the version is laid over the
  // finished row from column 22.
  rows[5] = kBox.WithText(kBox.Text(5, "Version      :"), 22, store::kProgramVersion);
  rows[13] = kBox.Text(48, "<Taste>");
  rows.back() = kBox.Bottom();
  kBox.Draw(context.console(), rows);
  WaitForKeyThenMenu(context);
}

// Does not clear the screen itself; RunProgram has done so before the data were loaded.
void ShowRecountNotice(ProgramContext& context) {
  pc::TextConsole& console = context.console();
  console.TextColor(kLightRed);
  console::WriteAt(console, 15, 12, "Die Zähler der Kartenbelegung wurden neu berechnet."_cp);
  console::WriteAt(console, 31, 14, "---Taste-drücken---"_cp);
  console.TextColor(kLightGrey);
  context.ReadKey();
}

void ShowUnmatchedMarksNotice(ProgramContext& context, int count) {
  pc::TextConsole& console = context.console();
  // The recount notice may have been shown just before and would otherwise stand between these
  // lines.
  console.ClearScreen();
  console.TextColor(kLightRed);
  // RunProgram calls this only for a count other than 0, so just 1 needs the singular.
  const std::string speisen = count == 1 ? "Speise" : "Speisen";
  console::WriteAt(console, 6, 11,
                   "Bei " + std::to_string(count) + " " + speisen + " passen die Allergene/Zusatzstoffe nicht mehr");
  console::WriteAt(console, 6, 12, "zur Speise: sie wurde in einem anderen Programm geändert oder gelöscht."_cp);
  console::WriteAt(console, 6, 13, "Sie werden nicht gedruckt, bis sie geprüft sind (F3, F4)."_cp);
  console::WriteAt(console, 31, 15, "---Taste-drücken---"_cp);
  console.TextColor(kLightGrey);
  context.ReadKey();
}

// Waits for no key: RunSession saves the data while the reminder is on the screen and then pauses
// for two seconds.
void ShowBackupReminder(ProgramContext& context) {
  pc::TextConsole& console = context.console();
  console.TextColor(kLightRed);
  console.ClearScreen();
  console::WriteAt(console, 18, 12, "Denken Sie an Ihre "_cp);
  // Only this word blinks, so the sentence is written in three pieces, each going on at the cursor
  // where the last one ended.
  console.TextColor(kLightRed + kBlink);
  console.Write("regelmäßige"_cp);
  console.TextColor(kLightRed);
  console.Write(" Datensicherung !"_cp);
  console.TextColor(kLightGrey);
}

}  // namespace app
