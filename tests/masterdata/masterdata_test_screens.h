#pragma once

// Expected screen rows of the master-data screens, written out as the user
// sees them (UTF-8), and an exact snapshot of every cell for the tests of
// what a screen gives back when it closes.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "screen_base/program_context.h"
#include "support/screen_text.h"
#include "support/scripted_machine.h"

namespace masterdata_tests {

using testing_support::Blanks;
using testing_support::Pad;
using testing_support::Rep;
using testing_support::Utf8Length;
using testing_support::Utf8Prefix;

inline void ExpectRows(const testing_support::ScriptedMachine& pc, int firstRow, const std::vector<std::string>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = firstRow + static_cast<int>(i);
    EXPECT_EQ(pc.Row(row), rows[i]) << "row " << row;
  }
}

// Rows 4..23 of the group list with the names of groups 1..34 (missing
// ones unnamed).
inline std::vector<std::string> ExpectedGroupList(const std::map<int, std::string>& names) {
  auto name = [&](int group) {
    const auto found = names.find(group);
    return found == names.end() ? std::string() : found->second;
  };
  auto number = [](int group) { return Pad(group < 10 ? " " + std::to_string(group) : std::to_string(group), 2); };
  std::vector<std::string> rows = {"┌──┬──Warengruppen" + Rep("─", 21) + "┐┌──┬" + Rep("─", 35) + "╖"};
  for (int group = 1; group <= 17; ++group) {
    rows.push_back("│" + number(group) + "│ " + Pad(name(group), 34) + "││" + number(group + 17) + "│ " +
                   Pad(name(group + 17), 34) + "║");
  }
  rows.push_back("│░░│" + Rep("░", 35) + "││35│ " + Pad("Leer- / Textzeilen", 34) + "║");
  rows.push_back("╘══╧" + Rep("═", 35) + "╛╘══╧" + Rep("═", 35) + "╝");
  return rows;
}

// Rows 11..20 of the main menu, where the master-data menu box stands.
inline std::vector<std::string> MainMenuRows11To20() {
  std::vector<std::string> rows;
  for (const char* line :
       {"< F5 >   Speisekarten", "< F6 >   Karten veröffentlichen", "< F7 >   Listenausdruck",
        "< F8 >   Datensicherung", "< F9 >   Programm-/ Druckereinstellungen", "", "< F10 >  Programm beenden"}) {
    rows.push_back(Pad(Pad(std::string("│  ") + line, 56) + "║", 80));
  }
  rows.push_back(Pad("╘" + Rep("═", 55) + "╝", 80));
  rows.push_back(Blanks(80));
  rows.push_back(Blanks(80));
  return rows;
}

// Rows 11..20 with the master-data menu box over the main menu.
inline std::vector<std::string> MasterDataMenuRows() {
  const std::vector<std::string> menu = MainMenuRows11To20();
  const std::string empty = " │" + Blanks(37) + "║";
  const std::vector<std::string> box = {
      " ┌" + Rep("─", 30) + "╨" + Rep("─", 6) + "╖",
      " │" + Blanks(9) + Pad("S T A M M D A T E N", 28) + "║",
      " ├" + Rep("─", 37) + "╢",
      empty,
      " │  <F2>   " + Pad("Speisen / Getränke / Texte", 28) + "║",
      empty,
      " │  <F3>   " + Pad("Warengruppen", 28) + "║",
      "═╡" + Blanks(37) + "║",
      empty,
      " ╘" + Rep("═", 37) + "╝",
  };
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < box.size(); ++i) {
    // Columns 65..80 of the main menu are blank on these rows.
    rows.push_back(Utf8Prefix(menu[i], 24) + box[i] + Blanks(16));
  }
  return rows;
}

// Every cell of the screen, characters and attributes.
struct ScreenSnapshot {
  std::array<std::array<std::uint8_t, 25>, 80> chars{};
  std::array<std::array<std::uint8_t, 25>, 80> attrs{};
  friend bool operator==(const ScreenSnapshot&, const ScreenSnapshot&) = default;
};

inline ScreenSnapshot TakeSnapshot(const testing_support::ScriptedMachine& pc) {
  ScreenSnapshot shot;
  for (int column = 1; column <= 80; ++column) {
    for (int row = 1; row <= 25; ++row) {
      shot.chars[column - 1][row - 1] = pc.machine.video.CharAt(column, row);
      shot.attrs[column - 1][row - 1] = pc.machine.video.AttrAt(column, row);
    }
  }
  return shot;
}

// The characters of the given rows are the same in both snapshots.
inline void ExpectRowsKept(const ScreenSnapshot& before, const ScreenSnapshot& after, std::initializer_list<int> rows) {
  for (const int row : rows) {
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(after.chars[column - 1][row - 1], before.chars[column - 1][row - 1]) << column << "," << row;
    }
  }
}

// A different character and attribute in every cell, so that a cell given
// back from the wrong place, or redrawn instead of restored, shows.
inline void FillWithPattern(screen_base::ProgramContext& context) {
  for (int column = 1; column <= 80; ++column) {
    for (int row = 1; row <= 25; ++row) {
      context.cells.PutCell(column, row, static_cast<std::uint8_t>('A' + (column + 3 * row) % 26),
                            static_cast<std::uint8_t>(1 + (column * 7 + row) % 254));
    }
  }
}

}  // namespace masterdata_tests
