#pragma once

#include <filesystem>
#include <string>

#include "console/keys.h"
#include "console/screen_cells.h"
#include "platform/currency_setting.h"
#include "platform/machine.h"
#include "store/data_store.h"

namespace program {

// The state of one run of the program: the machine, the chosen video
// segment, the tables with their data files, the currency of the prices,
// and the few values the screens hand to each other. Every screen takes it
// by reference.
struct ProgramContext {
  ProgramContext(platform::Machine& machine, std::filesystem::path dataDirectory)
      : machine(machine), cells(machine.video), data(std::move(dataDirectory)) {}

  platform::Machine& machine;
  console::ScreenCells cells;
  store::DataStore data;
  // Written beside the prices: 1 to 3 printable CP437 characters.
  std::string currency{platform::kDefaultCurrency};

  console::KeyCode lastKey = 0;  // the key a screen leaves for its caller
  int currentSlot = 0;           // the item slot the master-data operations work on
  bool duplicateNumberFound = false;

  store::Tables& tables() { return data.tables; }
  platform::TextConsole& console() { return machine.console; }
  console::KeyCode ReadKey() { return console::ReadKeyCode(machine.keyboard); }
};

}  // namespace program
