/*
 * Paints the main menu as one unbroken run of characters from the top left corner: title box, menu
 * box beside the item counter, then blank rows. No line breaks are written and the cursor is
 * placed just once, so the layout relies on the console wrapping after column 80. Every helper
 * must therefore return pieces that add up to exactly 80 cells a row; one character too many or
 * too few shifts everything after it.
 */
#include "program/main_menu_drawing.h"

#include <array>
#include <string>

#include "console/box_drawing.h"
#include "console/text_format.h"

namespace program {

namespace {

using platform::operator""_cp;
using console::FrameRow;
namespace box = console::box;

constexpr std::uint8_t kLightGrey = 7;
constexpr std::uint8_t kGreen = 2;
constexpr std::uint8_t kLightGreen = 10;
// The total number of slots; CounterLine subtracts the items in use from it.
constexpr int kFreeSlots = store::kItemSlots;

// The text of the menu lines 7..17, written after "│  ".
constexpr std::array<std::string_view, 11> kMenuLines = {
    "< F1 >   Hilfe"_cp,
    "< F2 >   Stammdaten (Speisen/Warengruppen/Texte)"_cp,
    "< F3 >"_cp,
    "< F4 >   Tageskarte"_cp,
    "< F5 >   Speisekarten"_cp,
    "< F6 >"_cp,
    "< F7 >   Listenausdruck"_cp,
    "< F8 >   Datensicherung"_cp,
    "< F9 >   Programm-/ Druckereinstellungen"_cp,
    ""_cp,
    "< F10 >  Programm beenden"_cp,
};

std::string MenuDate(const platform::DosDate& date) {
  return console::RightAligned(date.day, 2) + "." + console::RightAligned(date.month, 2) + "." +
         std::to_string(date.year);
}

std::string TitleBox(const platform::DosDate& today) {
  std::string rows = FrameRow(box::kTopLeft, box::kTop, box::kTopRight, 80);
  // 68 cells, a date of 10 (" 4. 1.2027"), a blank and the frame make 80, provided the year has
  // four digits.
  rows += console::PadRight(std::string(1, box::kLeft) + " TELLERWERK", 68) + MenuDate(today) + " " + box::kRight;
  rows += FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, 80);
  return rows;
}

// Always 57 cells for texts of up to 53 characters; an empty text gives a blank row inside the
// frame.
std::string MenuLine(std::string_view text) {
  return console::PadRight(std::string(1, box::kLeft) + "  " + std::string(text), 56) + box::kRight;
}

std::string CounterLine(std::uint16_t itemCount) {
  return std::string(1, box::kLeft) + " " + console::RightAligned(itemCount, 4) +
         "   frei:" + console::RightAligned(kFreeSlots - itemCount, 4) + "  " + box::kRight;
}

// Rows 4..18: the menu box in columns 1..57 and the counter box in 60..80.
std::string MenuAndCounterBoxes(std::uint16_t itemCount) {
  const std::string gap = "  ";
  const std::string blankRight(23, ' ');
  std::string rows = FrameRow(box::kTopLeft, box::kTop, box::kTopRight, 57) + gap +
                     FrameRow(box::kTopLeft, box::kTop, box::kTopRight, 21);
  rows += std::string("│  P R O G R A M M A U S W A H L  -  H A U P T M E N Ü  ║"_cp) + gap +
          std::string("│  Anzahl  Speisen  ║"_cp);
  rows += FrameRow(box::kSeparatorLeft, box::kTop, box::kSeparatorRight, 57) + gap + CounterLine(itemCount);
  // The counter box ends beside the first menu line, so the loop starts at 1 and fills the right
  // side with 23 blanks (57 + 23 = 80).
  rows += MenuLine(kMenuLines[0]) + gap + FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, 21);
  for (std::size_t i = 1; i < kMenuLines.size(); ++i) rows += MenuLine(kMenuLines[i]) + blankRight;
  rows += FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, 57) + blankRight;
  return rows;
}

}  // namespace

void DrawMainMenu(ProgramContext& program) {
  const store::Tables& tables = program.tables();
  const bool green = tables.settings[store::Setting::greenMenuColours] == 1;
  platform::TextConsole& console = program.console();
  console.SetTextAttr(green ? kGreen : kLightGrey);
  console.GotoXY(1, 1);
  console.Write(TitleBox(tables.today));
  if (green) console.SetTextAttr(kLightGreen);
  console.Write(MenuAndCounterBoxes(tables.itemCount));
  // Blanks rows 19..24 in the colour set last; nothing is written below them.
  console.Write(std::string(6 * 80, ' '));
}

}  // namespace program
