/*
 * Runs a boxed key menu from one table, in which an entry joins a key with its label, its text and
 * the function it starts. The loop draws the box, reads a key, runs the matching entry and draws
 * the box again, because that function may have changed the screen. ESC or Enter ends the loop,
 * and the main menu is then drawn over the box.
 */
#include "publishing/publishing_menu.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "console/menu_box.h"
#include "publishing/house_screen.h"
#include "publishing/publications.h"
#include "screen_base/main_menu_drawing.h"

namespace publishing {

namespace {

using base::operator""_cp;
using screen_base::ProgramContext;

constexpr console::MenuBox kMenuBox = console::kKeyMenuBox;

struct MenuKey {
  console::KeyCode key;
  std::string_view label;
  std::string_view text;
  void (*run)(ProgramContext&);
};

constexpr std::array<MenuKey, 5> kMenuKeys = {{
    {console::kF2, "<F2>", "Karte gesetzt als PDF", PublishCard},
    {console::kF3, "<F3>", "Webkarte mit QR-Code", PublishWebMenu},
    {console::kF4, "<F4>", "Preisliste als Tabelle", PublishPriceList},
    {console::kF5, "<F5>", "Preisaushang", PublishPriceBoard},
    {console::kF6, "<F6>", "Angaben zum Haus", EditHouseDetails},
}};

void DrawPublishingMenu(ProgramContext& context) {
  std::vector<std::string> rows = {
      kMenuBox.Top(),
      kMenuBox.Centred("V E R Ö F F E N T L I C H E N"_cp),
      kMenuBox.Separator(),
      kMenuBox.Empty(),
  };
  for (const MenuKey& key : kMenuKeys) rows.push_back(console::KeyMenuRow(key.label, key.text));
  rows.push_back(kMenuBox.Bottom());
  kMenuBox.Draw(context.console(), rows);
}

}  // namespace

void RunPublishingMenu(ProgramContext& context) {
  for (;;) {
    DrawPublishingMenu(context);
    // The box's own key: what its functions leave in lastKey opens nothing
    // here.
    const console::KeyCode key = context.ReadKey();
    if (key == console::kEscape || key == console::kEnter) break;
    // A key that is not in the table matches no entry, so the loop just draws again and reads the
    // next one.
    for (const MenuKey& entry : kMenuKeys) {
      if (key == entry.key) entry.run(context);
    }
  }
  // Cleared because a function run from the table may have left its last key here, which the
  // caller would otherwise find.
  context.lastKey = 0;
  screen_base::DrawMainMenu(context);
}

}  // namespace publishing
