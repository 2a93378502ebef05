#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/pty_terminal.h"

namespace e2e {

// The keys as an xterm sends them.
inline constexpr const char* kF2 = "\x1bOQ";
inline constexpr const char* kF4 = "\x1bOS";
inline constexpr const char* kF5 = "\x1b[15~";
inline constexpr const char* kF7 = "\x1b[18~";
inline constexpr const char* kF10 = "\x1b[21~";
inline constexpr const char* kEscape = "\x1b";

// The main menu is complete once its title row is there and the cursor has
// reached its place below it: curses places the cursor last.
inline bool ShowsMainMenu(const PtyTerminal& terminal) {
  return terminal.Text(1, 5, 57) == "│  P R O G R A M M A U S W A H L  -  H A U P T M E N Ü  ║" &&
         terminal.CursorColumn() == 1 && terminal.CursorRow() == 25;
}

inline void WaitForMainMenu(PtyTerminal& terminal) {
  ASSERT_TRUE(terminal.WaitFor([&] { return ShowsMainMenu(terminal); })) << "screen row 5: " << terminal.Row(5);
}

// Main menu F2, then the master-data menu's F2: the item screen.
inline void OpenItemScreen(PtyTerminal& terminal) {
  terminal.Send(kF2);
  ASSERT_TRUE(terminal.WaitForText(36, 12, "S T A M M D A T E N")) << terminal.Row(12);
  terminal.Send(kF2);
  ASSERT_TRUE(terminal.WaitForText(9, 19, "F2: Neuanlage")) << terminal.Row(19);
}

// From the main menu into the item screen, where item 42 "Gulaschsuppe"
// "mit Brötchen", group 12, price 12,5 is entered and stored with F2.
inline void StoreTheSoup(PtyTerminal& terminal) {
  OpenItemScreen(terminal);
  terminal.Send(kF2);
  ASSERT_TRUE(terminal.WaitForText(9, 19, " Bei Nummer 980-999 wird 1. Zeile unterstrichen gedruckt !"))
      << terminal.Row(19);
  terminal.Send("42\rGulaschsuppe\rmit Brötchen\r\r12\r12,5\r");
  ASSERT_TRUE(terminal.WaitForText(9, 19, "F2: Alles ok.        F5: Nochmal                     F10: Abbruch"))
      << terminal.Row(19);
  terminal.Send(kF2);
  ASSERT_TRUE(terminal.WaitForText(9, 19, "F2: Neuanlage")) << terminal.Row(19);
}

// The list printout menu's last choice, on the screen while the menu is.
inline constexpr const char* kGroupListChoice = "╡  < F5 >  Warengruppenliste      ║";

// From the main menu: the group list printed from the list printout menu.
inline void PrintTheGroupList(PtyTerminal& terminal) {
  terminal.Send(kF7);
  ASSERT_TRUE(terminal.WaitForText(30, 18, kGroupListChoice)) << terminal.Row(18);
  terminal.Send(kF5);
}

// The printer error box of a printout given up, reason its second row; a
// key takes it away and leaves the list printout menu.
inline void ExpectTheAbandonedPrintout(PtyTerminal& terminal, const std::string& reason) {
  // The box's last row first: the screen may reach the terminal in pieces.
  ASSERT_TRUE(terminal.WaitForText(18, 15, "╙──────────────────────────────────────────────╜")) << terminal.Row(15);
  EXPECT_EQ(terminal.Text(18, 12, 48), "║ ! DRUCKER-FEHLER !  Druck wurde abgebrochen. ║");
  EXPECT_EQ(terminal.Text(18, 13, 48), reason);
  EXPECT_EQ(terminal.Text(18, 14, 48), "║         weiter mit beliebiger Taste          ║");
  terminal.Send("x");
  EXPECT_TRUE(terminal.WaitFor([&] { return terminal.Text(18, 12, 48).find("DRUCKER") == std::string::npos; }))
      << terminal.Row(12);
  ASSERT_TRUE(terminal.WaitForText(30, 18, kGroupListChoice)) << terminal.Row(18);
}

// From the main menu: F10 and J, then the program's end with exit code 0.
inline void EndFromTheMainMenu(PtyTerminal& terminal) {
  terminal.Send(kF10);
  ASSERT_TRUE(terminal.WaitForText(30, 17, "│   Wollen Sie das Programm beenden ?  ║")) << terminal.Row(17);
  terminal.Send("J");
  const std::optional<ExitStatus> status = terminal.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->code, 0);
}

}  // namespace e2e
