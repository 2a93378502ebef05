/*
 * Shows the key menu for the allergen marks and starts the screen or printout belonging to the
 * pressed key. The loop draws the box again before each key is read, so it is whole after a screen
 * returns. Keys are taken from the return value of ReadKey, and lastKey is set to 0 on the way out
 * so that the caller finds no key there.
 */
#include "allergens/allergens_menu.h"

#include <string>
#include <string_view>

#include "allergens/additive_list.h"
#include "allergens/allergen_list.h"
#include "allergens/item_marking.h"
#include "allergens/marks_overview.h"
#include "allergens/marks_printout.h"
#include "base/cp437.h"
#include "console/menu_box.h"

namespace allergens {

namespace {

using base::operator""_cp;

constexpr console::MenuBox kMenuBox = console::kKeyMenuBox;
using console::KeyMenuRow;

constexpr std::string_view kPrinting = "Bitte warten, ich drucke ...";
// The empty row under the F6 line: the title, a separator and five key rows fill topRow + 1 to
// topRow + 7. A further key row in the menu moves it down by one.
constexpr int kMessageRow = kMenuBox.topRow + 8;

void DrawAllergensMenu(screen_base::ProgramContext& context) {
  kMenuBox.Draw(context.console(), {
                                       kMenuBox.Top(),
                                       kMenuBox.Centred("A L L E R G E N E"),
                                       kMenuBox.Separator(),
                                       KeyMenuRow("<F2>", "Eine Speise kennzeichnen"),
                                       KeyMenuRow("<F3>", "Übersicht aller Speisen"_cp),
                                       KeyMenuRow("<F4>", "Allergenliste"),
                                       KeyMenuRow("<F5>", "Zusatzstoffliste"),
                                       KeyMenuRow("<F6>", "Allergenmappe drucken"),
                                       kMenuBox.Empty(),
                                       kMenuBox.Bottom(),
                                   });
}

// The message is written first because it should stand while the list is printed. Nothing here
// removes it; the menu loop does so by drawing the box again.
void PrintWithMessage(screen_base::ProgramContext& context) {
  kMenuBox.Write(context.console(), kMessageRow, kMenuBox.Text(console::kKeyMenuTextColumn, kPrinting));
  PrintMarksList(context);
}

}  // namespace

void RunAllergensMenu(screen_base::ProgramContext& context) {
  for (;;) {
    DrawAllergensMenu(context);
    // The box's own key: what its screens leave in lastKey opens nothing.
    const console::KeyCode key = context.ReadKey();
    // Other keys that match no line below just lead to another pass. The tests compare the local
    // key, which the called screens cannot change, so at most one of them runs per pass.
    if (key == console::kEscape || key == console::kEnter) break;
    if (key == console::kF2) RunItemMarking(context);
    if (key == console::kF3) ShowMarksOverview(context);
    if (key == console::kF4) RunAllergenList(context);
    if (key == console::kF5) RunAdditiveList(context);
    if (key == console::kF6) PrintWithMessage(context);
  }
  context.lastKey = 0;
}

}  // namespace allergens
