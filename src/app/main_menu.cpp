#include "app/main_menu.h"

#include <array>

#include "app/main_dialogs.h"
#include "cards/card_directory.h"
#include "cards/daily_card.h"
#include "masterdata/master_data_menu.h"
#include "prices/prices_menu.h"
#include "printouts/list_printouts.h"
#include "publishing/publishing_menu.h"
#include "screen_base/main_menu_drawing.h"
#include "settings/backup.h"
#include "settings/program_settings_screen.h"

namespace app {

namespace {

using screen_base::ProgramContext;

struct MenuFunction {
  console::KeyCode key;
  console::KeyCode alternativeKey;
  void (*run)(ProgramContext&);
};

void ListPrintoutsThenMenu(ProgramContext& context) {
  printouts::ListPrintMenu(context);
  screen_base::DrawMainMenu(context);
}

// The order of the tests matters: a function that returns with a key left
// in lastKey starts the function of a later test in the same pass.
constexpr std::array<MenuFunction, 9> kMenuFunctions = {{
    {'i', 'I', ShowInfo},
    {console::kF9, console::kF9, settings::EditProgramSettings},
    {console::kF7, console::kF7, ListPrintoutsThenMenu},
    {console::kF1, console::kF1, ShowHelp},
    {console::kF2, console::kF2, masterdata::RunMasterDataMenu},
    {console::kF8, console::kF8, settings::BackupData},
    {console::kF10, console::kF10, ConfirmExit},
    {console::kF4, console::kF4, cards::RunDailyCard},
    {console::kF5, console::kF5, cards::RunCardDirectory},
}};

// The functions the DOS program did not have: each opens only for its key
// typed here, outside the chain, so that no key another screen hands on
// reaches it and every known key sequence keeps its effect.
constexpr std::array<MenuFunction, 2> kOwnFunctions = {{
    {console::kF3, console::kF3, prices::RunPricesMenu},
    {console::kF6, console::kF6, publishing::RunPublishingMenu},
}};

const MenuFunction* OwnFunctionOf(console::KeyCode key) {
  for (const MenuFunction& function : kOwnFunctions) {
    if (key == function.key) return &function;
  }
  return nullptr;
}

}  // namespace

void RunMainLoop(ProgramContext& context) {
  do {
    context.lastKey = context.ReadKey();
    if (const MenuFunction* own = OwnFunctionOf(context.lastKey)) {
      own->run(context);
      continue;
    }
    for (const MenuFunction& function : kMenuFunctions) {
      if (context.lastKey == function.key || context.lastKey == function.alternativeKey) function.run(context);
    }
  } while (context.lastKey != console::kF10);
}

}  // namespace app
