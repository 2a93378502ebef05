/*
 * Builds the main menu as strings of whole screen rows and writes them one after another from the
 * top left corner: the title box, then the menu box with the item counter beside it, then blank
 * rows. The strings hold no line breaks, so each row must fill the screen width exactly, or the
 * rows after it shift. The colours and the item count come from the tables at the time of drawing.
 */
#include "screen_base/main_menu_drawing.h"

#include <array>
#include <string>

#include "console/box_drawing.h"
#include "console/menu_box.h"
#include "console/screen_size.h"
#include "console/text_format.h"

namespace screen_base {

namespace {

using base::operator""_cp;
using console::FrameRow;
namespace box = console::box;

constexpr std::uint8_t kLightGrey = 7;
constexpr std::uint8_t kGreen = 2;
constexpr std::uint8_t kLightGreen = 10;
// The full number of item slots, not those still free; CounterLine takes the item count off it.
constexpr int kFreeSlots = store::kItemSlots;

constexpr int kScreenWidth = console::kScreenColumns;
constexpr console::MenuBox kMenuBox = console::kMainMenuBox;
constexpr int kMenuTextColumn = 4;
// Beside the menu box, over its first four rows.
constexpr console::MenuBox kCounterBox{.leftColumn = 60, .topRow = console::kMainMenuTopRow, .width = 21};
constexpr int kCounterTitleColumn = 63;

// The text of the menu lines 7..17.
constexpr std::array<std::string_view, 11> kMenuLines = {
    "< F1 >   Hilfe"_cp,
    "< F2 >   Stammdaten (Speisen/Warengruppen/Texte)"_cp,
    "< F3 >   Preise / Allergene"_cp,
    "< F4 >   Tageskarte"_cp,
    "< F5 >   Speisekarten"_cp,
    "< F6 >   Karten veröffentlichen"_cp,
    "< F7 >   Listenausdruck"_cp,
    "< F8 >   Datensicherung"_cp,
    "< F9 >   Programm-/ Druckereinstellungen"_cp,
    ""_cp,
    "< F10 >  Programm beenden"_cp,
};

std::string MenuDate(const pc::DosDate& date) {
  return console::RightAligned(date.day, 2) + "." + console::RightAligned(date.month, 2) + "." +
         std::to_string(date.year);
}

std::string TitleBox(const pc::DosDate& today) {
  std::string rows = FrameRow(box::kTopLeft, box::kTop, box::kTopRight, kScreenWidth);
  // The row adds up to 80 columns: 68 for the edge and the padded title, 10 for a date with a
  // four-digit year, a blank and the right edge.
  rows += console::PadRight(std::string(1, box::kLeft) + " TELLERWERK", 68) + MenuDate(today) + " " + box::kRight;
  rows += FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, kScreenWidth);
  return rows;
}

std::string MenuLine(std::string_view text) { return kMenuBox.Text(kMenuTextColumn, text); }

// Built up, not placed in the box: a count from a damaged file that is too
// wide for its field pushes the right edge out.
std::string CounterLine(std::uint16_t itemCount) {
  // The parts must add up to the counter box's width: 1 + 1 + 4 + 8 + 4 + 2 + 1 = 21.
  return std::string(1, box::kLeft) + " " + console::RightAligned(itemCount, 4) +
         "   frei:" + console::RightAligned(kFreeSlots - itemCount, 4) + "  " + box::kRight;
}

// Rows 4..18, each as far as column 80: the menu box and the counter box,
// written in one stream.
std::string MenuAndCounterBoxes(std::uint16_t itemCount) {
  // The columns strictly between the two boxes, hence the 1 taken off: a menu box ending at column
  // 57 would leave 60 - 57 - 1 = 2 blanks, in columns 58 and 59.
  const std::string gap(kCounterBox.leftColumn - kMenuBox.RightColumn() - 1, ' ');
  const std::string blankRight(kScreenWidth - kMenuBox.RightColumn(), ' ');
  std::string rows = kMenuBox.Top() + gap + kCounterBox.Top();
  rows += MenuLine("P R O G R A M M A U S W A H L  -  H A U P T M E N Ü"_cp) + gap +
          kCounterBox.Text(kCounterTitleColumn, "Anzahl  Speisen");
  rows += kMenuBox.Separator() + gap + CounterLine(itemCount);
  rows += MenuLine(kMenuLines[0]) + gap + kCounterBox.Bottom();
  // The counter box closed beside the first menu line, so from here on blanks fill the rest of the
  // row and wipe out what another screen left there.
  for (std::size_t i = 1; i < kMenuLines.size(); ++i) rows += MenuLine(kMenuLines[i]) + blankRight;
  rows += kMenuBox.Bottom() + blankRight;
  return rows;
}

}  // namespace

void DrawMainMenu(ProgramContext& context) {
  const store::Tables& tables = context.tables();
  // Only the value 1 chooses green; with any other the whole menu is light grey.
  const bool green = tables.settings[store::Setting::greenMenuColours] == 1;
  pc::TextConsole& console = context.console();
  console.SetTextAttr(green ? kGreen : kLightGrey);
  console.GotoXY(1, 1);
  console.Write(TitleBox(tables.today));
  // The title box is already written and stays green; only what follows is light green.
  if (green) console.SetTextAttr(kLightGreen);
  console.Write(MenuAndCounterBoxes(tables.itemCount));
  console.Write(std::string(6 * kScreenWidth, ' '));  // rows 19..24
}

}  // namespace screen_base
