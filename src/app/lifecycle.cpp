#include "app/lifecycle.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/command_line.h"
#include "app/instance_lock.h"
#include "app/main_dialogs.h"
#include "app/main_menu.h"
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

// One data file under two names, as when a DOS set (SPEISEN1.DAT) was
// copied beside one of this program's: which of them holds the day's data
// only the user can tell.
void WriteNameClash(pc::TextConsole& console, const std::pair<std::string, std::string>& names) {
  console.WriteLine("Datei doppelt vorhanden: " + names.first + " und " + names.second);
  console.WriteLine("Bitte eine der beiden Dateien entfernen !"_cp);
}

// A host's path as the screen can show it: CP437, a character it does not
// have as "?".
std::string ShownPath(const std::filesystem::path& path) {
  const std::string utf8 = std::filesystem::absolute(path).lexically_normal().string();
  try {
    return base::Utf8ToCp437(utf8);
  } catch (const std::invalid_argument&) {
    std::string shown = utf8;
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }, '?');
    return shown;
  }
}

void WriteLockRefusal(pc::TextConsole& console, const InstanceLock& lock, const std::filesystem::path& directory) {
  if (lock.Error() == 0) {
    console.WriteLine("TAFELINO läuft bereits in diesem Verzeichnis !"_cp);
    return;
  }
  console.WriteLine("Das Datenverzeichnis kann nicht gesperrt werden:");
  console.WriteLine(ShownPath(directory));
  console.WriteLine("Ursache: " + std::generic_category().message(lock.Error()));
}

}  // namespace

RunResult RunProgram(pc::Machine& machine, int argumentCount, const std::filesystem::path& dataDirectory,
                     std::string_view currency) {
  screen_base::ProgramContext context(machine, dataDirectory);
  context.currency = currency;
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
  const store::LoadOutcome loaded = context.data.LoadData();
  if (loaded == store::LoadOutcome::kWrongVersion) {
    console.WriteLine("Falsche Prg.Version gegenüber Datendatei!"_cp);
    return {kExitRefused, true};
  }
  if (loaded == store::LoadOutcome::kNameClash) {
    WriteNameClash(console, *context.data.NameClash());
    return {kExitRefused, true};
  }
  context.data.RemoveLeftoverTemporaries();
  // Counts a crash left apart from the cards are mended in memory; the next
  // completed operation writes them.
  const bool recounted = loaded == store::LoadOutcome::kLoaded && context.data.RecountCardAccounts();
  try {
    if (recounted) ShowRecountNotice(context);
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
