#include "app/start_messages.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "base/cp437.h"
#include "console/keys.h"

namespace app {

namespace {

using base::operator""_cp;

// A host's path as the screen can show it: CP437, a character it does not
// have as "?".
std::string ShownPath(const std::filesystem::path& path) {
  std::string utf8 = std::filesystem::absolute(path).lexically_normal().string();
  if (utf8.size() > 1 && utf8.ends_with('/')) utf8.pop_back();  // "/data/." is shown as /data
  try {
    return base::Utf8ToCp437(utf8);
  } catch (const std::invalid_argument&) {
    std::string shown = utf8;
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }, '?');
    return shown;
  }
}

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

}  // namespace

// As when a DOS set (SPEISEN1.DAT) was copied beside one of this program's:
// which of them holds the day's data only the user can tell.
void WriteNameClash(pc::TextConsole& console, const std::pair<std::string, std::string>& names) {
  console.WriteLine("Datei doppelt vorhanden: " + names.first + " und " + names.second);
  console.WriteLine("Bitte eine der beiden Dateien entfernen !"_cp);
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

void WriteHeaderMissing(pc::TextConsole& console, const store::DataStore& data) {
  const std::string& header = data.HeaderFileName();
  console.WriteLine(data.HeaderNameListed() ? "Die Datei " + header + " verweist auf eine Datei, die es nicht gibt."
                                            : "Die Datei " + header + " fehlt.");
  const std::vector<std::string> others = data.FilesWithData();
  if (!others.empty()) {
    console.WriteLine("Die anderen Dateien des Datenbestands enthalten Daten:");
    console.WriteLine("  " + NameList(others));
    console.WriteLine("Ein neuer Datenbestand würde sie überschreiben."_cp);
  }
  console.WriteLine("Bitte die Datensicherung zurückspielen (README: Datensicherung) !"_cp);
}

void WriteForeignLink(pc::TextConsole& console, const store::DataStore& data) {
  console.WriteLine("Die Datei " + data.ForeignLink() +
                    std::string(" ist eine Verknüpfung eines anderen Benutzers."_cp));
  console.WriteLine("Ihr wird nicht gefolgt: bitte entfernen oder durch die Datei selbst ersetzen !");
}

// The data set's currency decides how its prices are read; a setting left
// from before its changeover must not make them print as another currency.
void WriteCurrencyContradiction(pc::TextConsole& console, const std::string& dataSet, const std::string& configured) {
  console.WriteLine("Der Datenbestand ist in " + dataSet + ", TAFELINO_CURRENCY nennt " + configured + ".");
  console.WriteLine("Bitte TAFELINO_CURRENCY entfernen oder auf " + dataSet + " setzen !");
}

bool AskForNewDataSet(screen_base::ProgramContext& context, const std::filesystem::path& directory) {
  pc::TextConsole& console = context.console();
  console.WriteLine("Im Datenverzeichnis");
  console.WriteLine(ShownPath(directory));
  console.WriteLine("liegen andere Dateien, aber keine Daten von TAFELINO.");
  console.Write("Hier einen neuen Datenbestand anlegen (J/N) ? ");
  const console::KeyCode answer = console::ReadKeyUntil(context.machine.keyboard, {'j', 'J', 'n', 'N'});
  console.WriteLine();
  return answer == 'j' || answer == 'J';
}

}  // namespace app
