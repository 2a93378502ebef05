/*
 * Shows a small key menu and runs the function chosen until ESC or Enter leaves it. The loop draws
 * the box, waits for one key and hands the shared context to the function, which returns here for
 * the next round.
 */
#include "prices/prices_menu.h"

#include <string>

#include "allergens/allergens_menu.h"
#include "base/cp437.h"
#include "console/menu_box.h"
#include "prices/euro_changeover.h"
#include "prices/percent_change.h"
#include "screen_base/main_menu_drawing.h"

namespace prices {

namespace {

using base::operator""_cp;

constexpr console::MenuBox kMenuBox = console::kKeyMenuBox;
using console::KeyMenuRow;

void DrawPricesMenu(screen_base::ProgramContext& context) {
  kMenuBox.Draw(context.console(), {
                                       kMenuBox.Top(),
                                       kMenuBox.Centred("P R E I S E  /  A L L E R G E N E"_cp),
                                       kMenuBox.Separator(),
                                       kMenuBox.Empty(),
                                       KeyMenuRow("<F2>", "Umstellung DM -> Euro"_cp),
                                       kMenuBox.Empty(),
                                       KeyMenuRow("<F3>", "Preise um Prozent ändern"_cp),
                                       kMenuBox.Empty(),
                                       KeyMenuRow("<F4>", "Allergene / Zusatzstoffe"),
                                       kMenuBox.Bottom(),
                                   });
}

}  // namespace

void RunPricesMenu(screen_base::ProgramContext& context) {
  for (;;) {
    // Drawn anew in each round, because RunEuroChangeover comes back with the main menu on the
    // screen.
    DrawPricesMenu(context);
    // The box's own key: what its functions leave in lastKey opens nothing
    // here.
    const console::KeyCode key = context.ReadKey();
    if (key == console::kEscape || key == console::kEnter) break;
    // The tests all look at the key read above, so at most one function runs per round; an unknown
    // key just leads to the next drawing.
    if (key == console::kF2) RunEuroChangeover(context);
    if (key == console::kF3) RunPercentChange(context);
    if (key == console::kF4) allergens::RunAllergensMenu(context);
  }
  context.lastKey = 0;
  screen_base::DrawMainMenu(context);
}

}  // namespace prices
