#include "app/main_dialogs.h"

#include <array>
#include <string>
#include <vector>

#include "console/box_drawing.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "program/main_menu_drawing.h"

namespace app {

namespace {

using console::FrameRow;
using console::WithCharAt;
using platform::operator""_cp;
namespace box = console::box;
using program::DrawMainMenu;
using program::ProgramContext;

// Where every box of the main menu that reaches over the menu box's right
// edge (column 57) carries its junction.
constexpr int kMenuRightEdge = 57;

void WriteRows(ProgramContext& program, int column, int firstRow, const std::vector<std::string>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    console::WriteAt(program.console(), column, firstRow + static_cast<int>(i), rows[i]);
  }
}

std::string InnerRow(std::string_view text, int width) {
  return std::string(1, box::kLeft) + console::PadRight(text, static_cast<std::size_t>(width - 2)) + box::kRight;
}

std::string Centred(std::string_view text, int width) {
  const std::size_t left = (static_cast<std::size_t>(width) - text.size()) / 2;
  return console::PadRight(std::string(left, ' ') + std::string(text), static_cast<std::size_t>(width));
}

void WaitForKeyThenMenu(ProgramContext& program) {
  program.ReadKey();
  program.lastKey = 0;
  DrawMainMenu(program);
}

}  // namespace

void ConfirmExit(ProgramContext& program) {
  constexpr int kColumn = 30;
  constexpr int kWidth = 40;
  const std::string empty = InnerRow("", kWidth);
  WriteRows(program, kColumn, 15,
            {
                WithCharAt(FrameRow(box::kTopLeft, box::kTop, box::kTopRight, kWidth), kMenuRightEdge - kColumn + 1,
                           box::kUpJunction),
                empty,
                std::string("│   Wollen Sie das Programm beenden ?  ║"_cp),
                std::string("╡           (J)a  oder  (N)ein         ║"_cp),
                empty,
                FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, kWidth),
            });
  for (;;) {
    const console::KeyCode key = program.ReadKey();
    if (key == 'j' || key == 'J') {
      program.lastKey = console::kF10;
      break;
    }
    if (key == 'n' || key == 'N') {
      program.lastKey = 0;
      break;
    }
  }
  DrawMainMenu(program);
}

void ShowHelp(ProgramContext& program) {
  constexpr int kColumn = 25;
  constexpr int kBoxColumn = 26;
  constexpr int kWidth = 39;  // the box in columns 26..64
  constexpr int kInner = kWidth - 2;
  const std::string lead = " ";
  const std::string empty = lead + InnerRow("", kWidth);
  WriteRows(program, kColumn, 11,
            {
                lead + WithCharAt(FrameRow(box::kTopLeft, box::kTop, box::kTopRight, kWidth),
                                  kMenuRightEdge - kBoxColumn + 1, box::kUpJunction),
                lead + InnerRow(Centred("H I L F E", kInner), kWidth),
                lead + FrameRow(box::kSeparatorLeft, box::kTop, box::kSeparatorRight, kWidth),
                empty,
                lead + InnerRow(Centred("Das Hilfesystem wird zur Zeit", kInner), kWidth),
                empty,
                lead + InnerRow(Centred("programmiert !", kInner), kWidth),
                std::string(1, box::kBottom) + box::kLeftJunction + std::string(kInner, ' ') + box::kRight,
                lead + FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, kWidth),
            });
  WaitForKeyThenMenu(program);
}

void ShowInfo(ProgramContext& program) {
  constexpr int kWidth = 57;
  std::vector<std::string> rows(15, InnerRow("", kWidth));  // rows 4..18
  rows[0] = FrameRow(box::kTopLeft, box::kTop, box::kTopRight, kWidth);
  rows[1] = std::string("│  P R O G R A M M - Information                        ║"_cp);
  rows[2] = FrameRow(box::kSeparatorLeft, box::kTop, box::kSeparatorRight, kWidth);
  rows[5] = InnerRow(console::PadRight("   Version      :", 20) + std::string(store::kProgramVersion), kWidth);
  rows[13] = InnerRow(std::string(46, ' ') + "<Taste>", kWidth);
  rows[14] = FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, kWidth);
  WriteRows(program, 1, 4, rows);
  WaitForKeyThenMenu(program);
}

void ShowBackupReminder(ProgramContext& program) {
  constexpr std::uint8_t kLightRed = 12;
  constexpr std::uint8_t kBlink = 128;
  platform::TextConsole& console = program.console();
  console.TextColor(kLightRed);
  console.ClearScreen();
  console::WriteAt(console, 18, 12, "Denken Sie an Ihre "_cp);
  console.TextColor(kLightRed + kBlink);
  console.Write("regelmäßige"_cp);
  console.TextColor(kLightRed);
  console.Write(" Datensicherung !"_cp);
  console.TextColor(7);
}

}  // namespace app
