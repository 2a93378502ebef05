#pragma once

#include <gtest/gtest.h>

#include "e2e/pty_terminal.h"

namespace e2e {

// The main menu is complete once its title row is there and the cursor has
// reached its place below it: curses places the cursor last.
inline bool ShowsMainMenu(const PtyTerminal& terminal) {
  return terminal.Text(1, 5, 57) == "│  P R O G R A M M A U S W A H L  -  H A U P T M E N Ü  ║" &&
         terminal.CursorColumn() == 1 && terminal.CursorRow() == 25;
}

inline void WaitForMainMenu(PtyTerminal& terminal) {
  ASSERT_TRUE(terminal.WaitFor([&] { return ShowsMainMenu(terminal); })) << "screen row 5: " << terminal.Row(5);
}

}  // namespace e2e
