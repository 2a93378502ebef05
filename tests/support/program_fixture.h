#pragma once

#include "screen_base/program_context.h"
#include "support/scripted_machine.h"
#include "support/temp_directory.h"

namespace testing_support {

// A program on the scripted machine with its data loaded from a fresh data
// directory (a first run), ready to run one screen. Items can be put into
// the tables directly before the screen runs.
class ProgramFixture {
 public:
  explicit ProgramFixture(pc::DosDate today = {22, 12, 2026});

  // An occupied slot with its text record written to the item text file.
  void PutItem(int slot, std::uint16_t number, std::string_view text1, std::uint8_t group = 1, double price = 0.0,
               std::string_view text2 = {}, std::string_view text3 = {});
  // The text record of a slot as the item text file holds it.
  store::ItemText ItemTextOf(int slot);

  TempDirectory dir;
  ScriptedMachine pc;
  screen_base::ProgramContext context;
};

}  // namespace testing_support
