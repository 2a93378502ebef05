#include "app/main_menu.h"

#include <array>
#include <string>

#include "app/main_dialogs.h"
#include "cards/card_directory.h"
#include "cards/daily_card.h"
#include "console/box_drawing.h"
#include "console/text_format.h"
#include "masterdata/master_data_menu.h"
#include "printing/list_printouts.h"
#include "settings/backup.h"
#include "settings/program_settings_screen.h"

namespace app {

namespace {

using platform::operator""_cp;
using console::FrameRow;
namespace box = console::box;

constexpr std::uint8_t kLightGrey = 7;
constexpr std::uint8_t kGreen = 2;
constexpr std::uint8_t kLightGreen = 10;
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
  rows += console::PadRight(std::string(1, box::kLeft) + " TELLERWERK", 68) + MenuDate(today) + " " + box::kRight;
  rows += FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, 80);
  return rows;
}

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
  rows += MenuLine(kMenuLines[0]) + gap + FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, 21);
  for (std::size_t i = 1; i < kMenuLines.size(); ++i) rows += MenuLine(kMenuLines[i]) + blankRight;
  rows += FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, 57) + blankRight;
  return rows;
}

struct MenuFunction {
  console::KeyCode key;
  console::KeyCode alternativeKey;
  void (*run)(ProgramContext&);
};

void ListPrintoutsThenMenu(ProgramContext& program) {
  printing::ListPrintMenu(program);
  DrawMainMenu(program);
}

// The order of the tests matters: a function that returns with a key left
// in lastKey starts the function of a later test in the same pass.
constexpr std::array<MenuFunction, 9> kMenuFunctions = {{
    {'i', 'I', ShowInfo},
    {console::kF9, console::kF9, settings::EditProgramSettings},
    {console::kF7, console::kF7, ListPrintoutsThenMenu},
    {console::kF1, console::kF1, ShowHelp},
    {console::kF2, console::kF2, masterdata::RunMasterDataMenu},
    {console::kF8, console::kF8, settings::BackupData},
    {console::kF10, console::kF10, ConfirmExit},
    {console::kF4, console::kF4, cards::RunDailyCard},
    {console::kF5, console::kF5, cards::RunCardDirectory},
}};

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
  console.Write(std::string(6 * 80, ' '));
}

void RunMainLoop(ProgramContext& program) {
  do {
    program.lastKey = program.ReadKey();
    for (const MenuFunction& function : kMenuFunctions) {
      if (program.lastKey == function.key || program.lastKey == function.alternativeKey) function.run(program);
    }
  } while (program.lastKey != console::kF10);
}

}  // namespace app
