#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "console/keys.h"
#include "console/screen_cells.h"
#include "environment/currency_setting.h"
#include "pc/machine.h"
#include "store/data_store.h"

namespace screen_base {

// The state of one run of the program: the machine, the chosen video
// segment, the tables with their data files, the currency of the prices,
// and the few values the screens hand to each other. Every screen takes it
// by reference.
struct ProgramContext {
  ProgramContext(pc::Machine& machine, std::filesystem::path dataDirectory)
      : machine(machine), cells(machine.video), data(std::move(dataDirectory)) {}

  pc::Machine& machine;
  console::ScreenCells cells;
  store::DataStore data;
  // Written beside the prices: 1 to 3 printable CP437 characters.
  std::string currency{environment::kDefaultCurrency};
  // The currency TAFELINO_CURRENCY names; nothing when it is unset.
  std::optional<std::string> configuredCurrency;

  console::KeyCode lastKey = 0;  // the key a screen leaves for its caller
  int currentSlot = 0;           // the item slot the master-data operations work on
  bool duplicateNumberFound = false;

  // The currency of the prices: the data set's own once it holds one,
  // otherwise the configured one, DM when none is configured.
  void TakeCurrencyOfDataSet() {
    const std::string& own = data.tables.currency;
    currency = !own.empty() ? own : configuredCurrency.value_or(std::string(environment::kDefaultCurrency));
  }
  // A configured currency that is not the one the data set holds.
  bool ConfiguredCurrencyContradictsDataSet() const {
    return configuredCurrency && !data.tables.currency.empty() && *configuredCurrency != data.tables.currency;
  }

  store::Tables& tables() { return data.tables; }
  pc::TextConsole& console() { return machine.console; }
  console::KeyCode ReadKey() { return console::ReadKeyCode(machine.keyboard); }
};

}  // namespace screen_base
