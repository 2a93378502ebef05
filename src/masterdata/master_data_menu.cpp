/*
 * Draws the master-data menu and runs its key loop until ESC or Enter. In the shared context
 * lastKey holds first the key read here and then whatever the called screen left in it, so one key
 * press can lead through more than one of the tests.
 */
#include "masterdata/master_data_menu.h"

#include <string>

#include "base/cp437.h"
#include "console/menu_box.h"
#include "masterdata/group_renaming.h"
#include "masterdata/item_screen.h"
#include "screen_base/main_menu_drawing.h"

namespace masterdata {

namespace {

using base::operator""_cp;

constexpr console::MenuBox kMenuBox = console::kKeyMenuBox;
using console::KeyMenuRow;

void DrawMasterDataMenu(screen_base::ProgramContext& context) {
  kMenuBox.Draw(context.console(), {
                                       kMenuBox.Top(),
                                       kMenuBox.Text(console::kKeyMenuTextColumn, "S T A M M D A T E N"_cp),
                                       kMenuBox.Separator(),
                                       kMenuBox.Empty(),
                                       KeyMenuRow("<F2>", "Speisen / Getränke / Texte"_cp),
                                       kMenuBox.Empty(),
                                       KeyMenuRow("<F3>", "Warengruppen"_cp),
                                       kMenuBox.Empty(),
                                       kMenuBox.Empty(),
                                       kMenuBox.Bottom(),
                                   });
}

}  // namespace

void RunMasterDataMenu(screen_base::ProgramContext& context) {
  for (;;) {
    DrawMasterDataMenu(context);
    context.lastKey = context.ReadKey();
    // Each test sees lastKey as the screen before it left it.
    if (context.lastKey == console::kF2) RunItemScreen(context);
    // If a message in the item screen was answered with F3 and lastKey still holds it, the group
    // renaming starts without another key press.
    if (context.lastKey == console::kF3) RenameGroups(context);
    // In the same way, an ESC left over from the item screen closes this menu too.
    if (context.lastKey == console::kEscape || context.lastKey == console::kEnter) break;
  }
  context.lastKey = 0;
  screen_base::DrawMainMenu(context);
}

}  // namespace masterdata
