#include "app/lifecycle.h"

#include <string>
#include <utility>

#include "app/command_line.h"
#include "app/instance_lock.h"
#include "app/main_dialogs.h"
#include "app/main_menu.h"
#include "app/start_messages.h"
#include "base/cp437.h"
#include "pc/termination.h"
#include "screen_base/data_saving.h"
#include "screen_base/main_menu_drawing.h"
#include "screen_base/program_context.h"

namespace app {

namespace {

using base::operator""_cp;

constexpr std::uint8_t kLightGreyOnBlack = 0x07;
constexpr int kExitRefused = 1;
constexpr std::uint16_t kReminderMilliseconds = 2000;

// The main menu until the exit is confirmed, then the reminder, the save and
// the pause. Pre: the data are loaded.
void RunSession(screen_base::ProgramContext& context) {
  screen_base::DrawMainMenu(context);
  RunMainLoop(context);
  ShowBackupReminder(context);
  screen_base::SaveDataAtShutdown(context);
  context.machine.clock.Delay(kReminderMilliseconds);
}

}  // namespace

RunResult RunProgram(pc::Machine& machine, int argumentCount, const std::filesystem::path& dataDirectory,
                     std::optional<std::string> configuredCurrency) {
  screen_base::ProgramContext context(machine, dataDirectory);
  context.configuredCurrency = std::move(configuredCurrency);
  context.TakeCurrencyOfDataSet();
  pc::TextConsole& console = context.console();
  context.cells.SelectVideoSegment();
  if (argumentCount > 0) {
    WriteBanner(console);
    return {kExitRefused, true};
  }
  const InstanceLock lock(dataDirectory);
  if (!lock.Held()) {
    WriteLockRefusal(console, lock, dataDirectory);
    return {kExitRefused, true};
  }
  console.SetTextAttr(kLightGreyOnBlack);
  console.ClearScreen();
  store::SetDefaults(context.tables(), machine.clock.Today());
  store::LoadOutcome loaded = context.data.LoadData();
  if (loaded == store::LoadOutcome::kWrongVersion) {
    console.WriteLine("Falsche Prg.Version gegenüber Datendatei!"_cp);
    return {kExitRefused, true};
  }
  if (loaded == store::LoadOutcome::kNameClash) {
    WriteNameClash(console, *context.data.NameClash());
    return {kExitRefused, true};
  }
  if (loaded == store::LoadOutcome::kForeignLink) {
    WriteForeignLink(console, context.data);
    return {kExitRefused, true};
  }
  if (loaded == store::LoadOutcome::kHeaderMissing) {
    WriteHeaderMissing(console, context.data);
    return {kExitRefused, true};
  }
  if (loaded == store::LoadOutcome::kOtherFiles) {
    try {
      if (!AskForNewDataSet(context, dataDirectory)) return {kExitRefused, true};
    } catch (const pc::TerminationRequested& termination) {
      return {termination.ExitCode(), false};
    }
    context.data.ConfirmNewDataSet();
    console.ClearScreen();
    loaded = context.data.LoadData();
  }
  if (context.ConfiguredCurrencyContradictsDataSet()) {
    WriteCurrencyContradiction(console, context.tables().currency, *context.configuredCurrency);
    return {kExitRefused, true};
  }
  context.TakeCurrencyOfDataSet();
  context.data.RemoveLeftoverTemporaries();
  // Counts a crash left apart from the cards are mended in memory; the next
  // completed operation writes them.
  const bool recounted = loaded == store::LoadOutcome::kLoaded && context.data.RecountCardAccounts();
  try {
    if (recounted) ShowRecountNotice(context);
    if (const int unmatched = context.data.MarksUnmatchedAtLoad(); unmatched != 0)
      ShowUnmatchedMarksNotice(context, unmatched);
    RunSession(context);
  } catch (const pc::TerminationRequested& termination) {
    // A hang-up, a termination or the user's end at the size notice keeps
    // the day's work: the data are saved as at a regular end, without the
    // reminder and its pause.
    if (context.data.IsOpen()) context.data.SaveData();
    return {termination.ExitCode(), false};
  }
  console.SetTextAttr(kLightGreyOnBlack);
  console.ClearScreen();
  return {0, false};
}

}  // namespace app
