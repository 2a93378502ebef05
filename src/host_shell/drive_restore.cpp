#include "host_shell/drive_restore.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "base/ascii_case.h"
#include "base/cp437.h"
#include "base/dated_folder.h"
#include "host_shell/copy_messages.h"
#include "host_shell/drive_copy.h"

namespace host_shell {

namespace {

using base::operator""_cp;
namespace fs = std::filesystem;

constexpr std::string_view kUnchangedLine = "Die Daten sind unverändert."_cp;
constexpr std::string_view kKeptLine = "Die bisherigen Daten liegen in "_cp;
constexpr std::string_view kNotKeptLine = "Die bisherigen Daten lassen sich nicht aufbewahren:"_cp;

// The files of the set in a directory, sorted; nothing when it cannot be
// read.
std::optional<std::vector<std::string>> FilesOfSet(const fs::path& directory, std::span<const std::string_view> stems) {
  std::vector<std::string> names;
  for (const std::string_view stem : stems) {
    const std::optional<std::vector<std::string>> matching = MatchingFiles(directory, stem);
    if (!matching) return std::nullopt;
    names.insert(names.end(), matching->begin(), matching->end());
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// A name the drive holds twice but for case (a stick of a file system that
// tells case apart): which of them is the backup cannot be told.
std::optional<std::string> NameTwice(std::vector<std::string> names) {
  for (std::string& name : names) std::transform(name.begin(), name.end(), name.begin(), base::AsciiLower);
  std::sort(names.begin(), names.end());
  const auto twice = std::adjacent_find(names.begin(), names.end());
  if (twice == names.end()) return std::nullopt;
  return *twice;
}

// Copies names from one directory into another, each read back and
// compared; the lines tell what failed. True when all are there.
bool CopyAll(ConsoleLines& lines, const fs::path& from, const fs::path& to, const std::vector<std::string>& names) {
  DriveCopy copy(from, to);
  bool all = true;
  for (const std::string& name : names) {
    const std::optional<CopyFailure> failure = copy.Prepare(name);
    if (failure) AddFailure(lines, *failure, DisplayName(name));
    all = all && !failure;
  }
  if (!all) return false;
  const DriveCopy::Placement placement = copy.Place();
  if (placement.failedName) AddPlaceFailure(lines, placement, "im Verzeichnis " + ShownText(to.string()));
  return !placement.failedName;
}

// The kept folder as the user finds it, wherever the program was started.
std::string ShownFolder(const fs::path& folder) { return ShownText(fs::absolute(folder).lexically_normal().string()); }

// The files a failed placement renamed, put back as the kept folder holds
// them, or removed where the data directory had none. True when the data
// directory is as it was.
bool PutBack(ConsoleLines& lines, const fs::path& keptFolder, const fs::path& dataDirectory,
             const std::vector<std::string>& placed, const std::vector<std::string>& kept) {
  std::vector<std::string> toCopy;
  bool removed = true;
  for (const std::string& name : placed) {
    if (std::find(kept.begin(), kept.end(), name) != kept.end()) {
      toCopy.push_back(name);
    } else {
      removed = ::unlink((dataDirectory / name).c_str()) == 0 && removed;
    }
  }
  return CopyAll(lines, keptFolder, dataDirectory, toCopy) && removed;
}

// The files of the set the data directory held beyond the drive's: they
// would stand beside the restored set as if they were its own (the
// currency of a changeover made after the backup, say). The kept folder
// holds them. A name that cannot be removed is listed with its cause.
void RemoveFilesNotRestored(ConsoleLines& lines, const fs::path& dataDirectory, const std::vector<std::string>& kept,
                            const std::vector<std::string>& restored) {
  for (const std::string& name : kept) {
    const bool restoredToo = std::any_of(restored.begin(), restored.end(), [&](const std::string& driveName) {
      return base::EqualIgnoringAsciiCase(driveName, name);
    });
    if (restoredToo || ::unlink((dataDirectory / name).c_str()) == 0) continue;
    lines.push_back("Nicht entfernt: " + DisplayName(name));
    lines.push_back(CauseLine(errno));
  }
}

void RemoveFolder(const fs::path& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace

bool RestoreSet(pc::TextConsole& console, const fs::path& drive, const fs::path& dataDirectory,
                std::span<const std::string_view> stems) {
  ConsoleLines lines;
  const auto finish = [&](bool restored) {
    for (const std::string& line : lines) console.WriteLine(line);
    return restored;
  };
  const std::optional<std::vector<std::string>> driveNames = FilesOfSet(drive, stems);
  if (!driveNames || driveNames->empty()) {
    lines.emplace_back("Keine Datei der Sicherung gefunden");
    return finish(false);
  }
  if (const std::optional<std::string> twice = NameTwice(*driveNames)) {
    lines.push_back(DisplayName(*twice) + " steht zweimal auf dem Laufwerk");
    return finish(false);
  }
  const std::optional<std::vector<std::string>> keptNames = FilesOfSet(dataDirectory, stems);
  const std::optional<fs::path> keptFolder =
      keptNames ? base::MakeDatedFolder(dataDirectory, kKeptSetPrefix) : std::nullopt;
  if (!keptFolder) {
    lines.emplace_back(kNotKeptLine);
    lines.push_back(CauseLine(errno));
    return finish(false);
  }
  ConsoleLines keepLines;
  if (!CopyAll(keepLines, dataDirectory, *keptFolder, *keptNames)) {
    RemoveFolder(*keptFolder);
    lines.emplace_back(kNotKeptLine);
    lines.insert(lines.end(), keepLines.begin(), keepLines.end());
    lines.emplace_back(kUnchangedLine);
    return finish(false);
  }
  DriveCopy restore(drive, dataDirectory, DriveCopy::NewName::kLowerCase);
  bool ready = true;
  for (const std::string& name : *driveNames) {
    lines.push_back(DisplayName(name));
    const std::optional<CopyFailure> failure = restore.Prepare(name);
    if (failure) AddFailure(lines, *failure, DisplayName(name));
    ready = ready && !failure;
  }
  const DriveCopy::Placement placement = ready ? restore.Place() : DriveCopy::Placement{};
  if (ready && !placement.failedName) {
    RemoveFilesNotRestored(lines, dataDirectory, *keptNames, *driveNames);
    lines.push_back(CountLine(placement.placed.size()));
    lines.push_back(std::string(kKeptLine) + ShownFolder(*keptFolder));
    return finish(true);
  }
  if (placement.failedName) AddPlaceFailure(lines, placement, "im Datenverzeichnis");
  if (PutBack(lines, *keptFolder, dataDirectory, placement.placed, *keptNames)) {
    RemoveFolder(*keptFolder);
    lines.push_back(CountLine(0));
    lines.emplace_back(kUnchangedLine);
  } else {
    lines.push_back(CountLine(placement.placed.size()));
    lines.push_back(std::string(kKeptLine) + ShownFolder(*keptFolder));
  }
  return finish(false);
}

}  // namespace host_shell
