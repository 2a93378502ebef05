#include "host_shell/host_command_processor.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/ascii_case.h"
#include "base/cp437.h"
#include "base/failure_cause.h"
#include "host_shell/drive_copy.h"

namespace host_shell {

namespace {

constexpr int kFailed = 1;
// Characters the pattern's stem may not contain: it must stay the start of a
// plain name of the current directory, so that no pattern reaches another
// directory.
constexpr std::string_view kForbiddenStemCharacters = "/\\:*?.";
constexpr std::string_view kWildcardSuffix = "*.*";

std::filesystem::path FromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

// ---- the command line ----------------------------------------------------

struct CopyCommand {
  std::string stem;  // as given; matched without regard to case
  char drive = 'A';  // 'A' or 'B'
};

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  constexpr std::string_view kBlanks = " \t";
  for (std::size_t start = line.find_first_not_of(kBlanks); start != std::string_view::npos;
       start = line.find_first_not_of(kBlanks, start)) {
    const std::size_t end = std::min(line.find_first_of(kBlanks, start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end;
  }
  return words;
}

std::optional<std::string> StemOf(std::string_view pattern) {
  if (!pattern.ends_with(kWildcardSuffix)) return std::nullopt;
  const std::string_view stem = pattern.substr(0, pattern.size() - kWildcardSuffix.size());
  const bool plain = std::all_of(stem.begin(), stem.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && kForbiddenStemCharacters.find(c) == std::string_view::npos;
  });
  if (!plain) return std::nullopt;
  return std::string(stem);
}

std::optional<char> DriveOf(std::string_view word) {
  if (word.size() != 2 || word[1] != ':') return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  if (letter != 'A' && letter != 'B') return std::nullopt;
  return letter;
}

// "/C copy STEM*.* D:", the only command this processor knows.
std::optional<CopyCommand> ParseCopyCommand(std::string_view commandLine) {
  const std::vector<std::string_view> words = Words(commandLine);
  if (words.size() != 4 || !base::EqualIgnoringAsciiCase(words[0], "/C") ||
      !base::EqualIgnoringAsciiCase(words[1], "copy")) {
    return std::nullopt;
  }
  std::optional<std::string> stem = StemOf(words[2]);
  const std::optional<char> drive = DriveOf(words[3]);
  if (!stem || !drive) return std::nullopt;
  return CopyCommand{std::move(*stem), *drive};
}

// ---- files ---------------------------------------------------------------

// The names of the regular files of a directory that begin with stem,
// sorted; a link counts as the file it leads to (a data set kept elsewhere
// through links is backed up too). Nothing when it cannot be read.
std::optional<std::vector<std::string>> MatchingFiles(const std::filesystem::path& directory, std::string_view stem) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
  if (!listing) return std::nullopt;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (name.size() < stem.size() || !base::EqualIgnoringAsciiCase(name.substr(0, stem.size()), stem)) continue;
    struct stat status {};
    if (::fstatat(::dirfd(listing.get()), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode)) {
      names.emplace_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// ---- the console ---------------------------------------------------------

// A file name as the copy command lists it: upper case, in CP437 where the
// host's name is UTF-8; a byte the screen cannot show becomes "?".
std::string DisplayName(std::string_view name) {
  std::string upper;
  for (const char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  try {
    upper = base::Utf8ToCp437(upper);
  } catch (const std::invalid_argument&) {
    std::replace_if(
        upper.begin(), upper.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }, '?');
  }
  std::replace_if(
      upper.begin(), upper.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
  return upper;
}

// The line under a failure that says why, as the system reports it.
std::string CauseLine(int error) { return "  Ursache: " + base::FailureCause(error); }

void WriteFailure(pc::TextConsole& console, const CopyFailure& failure, const std::string& shownName) {
  switch (failure.step) {
    case CopyFailure::Step::kRead:
      console.WriteLine("Fehler beim Lesen von " + shownName);
      break;
    case CopyFailure::Step::kWrite:
      console.WriteLine("Fehler beim Schreiben von " + shownName);
      break;
    case CopyFailure::Step::kCompare:
      console.WriteLine("Kopie von " + shownName + " ungleich dem Original");
      break;
  }
  if (failure.error != 0) console.WriteLine(CauseLine(failure.error));
}

std::string DriveName(char drive) { return std::string(1, drive) + ":"; }

// A rename that failed, or the sync of the drive's directory after them.
void WritePlaceFailure(pc::TextConsole& console, const DriveCopy::Placement& placement, char drive) {
  const std::string where =
      placement.failedName->empty() ? "auf Laufwerk " + DriveName(drive) : "von " + DisplayName(*placement.failedName);
  console.WriteLine("Fehler beim Schreiben " + where);
  console.WriteLine(CauseLine(placement.error));
}

std::string CountLine(int copied) {
  std::string count = std::to_string(copied);
  constexpr std::size_t kCountWidth = 9;
  if (count.size() < kCountWidth) count.insert(0, kCountWidth - count.size(), ' ');
  return count + " Datei(en) kopiert";
}

// ---- the processor -------------------------------------------------------

bool IsDirectory(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

class HostCommandProcessor : public pc::CommandProcessor {
 public:
  HostCommandProcessor(DriveDirectories drives, std::filesystem::path sourceDirectory, OnOwnDisk onOwnDisk)
      : drives_(std::move(drives)), sourceDirectory_(std::move(sourceDirectory)), onOwnDisk_(onOwnDisk) {}

  // programFile names a DOS file that does not exist on this host.
  int Run(pc::TextConsole& console, std::string_view /*programFile*/, std::string_view commandLine) override {
    const std::optional<CopyCommand> command = ParseCopyCommand(commandLine);
    if (!command) {
      console.WriteLine("Befehl oder Dateiname nicht gefunden");
      return kFailed;
    }
    return Copy(console, *command);
  }

 private:
  int Copy(pc::TextConsole& console, const CopyCommand& command) const {
    const std::filesystem::path& drive = command.drive == 'A' ? drives_.driveA : drives_.driveB;
    if (!DriveReady(console, command.drive, drive)) return kFailed;
    const std::optional<std::vector<std::string>> names = MatchingFiles(sourceDirectory_, command.stem);
    if (!names || names->empty()) {
      console.WriteLine("Datei nicht gefunden - " + DisplayName(command.stem + std::string(kWildcardSuffix)));
      console.WriteLine(CountLine(0));
      return kFailed;
    }
    DriveCopy copy(sourceDirectory_, drive);
    if (!PrepareEach(console, *names, copy)) {
      console.WriteLine(CountLine(0));
      return kFailed;
    }
    const DriveCopy::Placement placement = copy.Place();
    if (placement.failedName) WritePlaceFailure(console, placement, command.drive);
    console.WriteLine(CountLine(placement.placed));
    return placement.failedName ? kFailed : 0;
  }

  // A drive is a directory of another file system than the data's: one on
  // the computer's own disk (an empty mount point, the data directory
  // itself) would keep no copy when the disk is lost.
  bool DriveReady(pc::TextConsole& console, char letter, const std::filesystem::path& drive) const {
    const bool isDirectory = IsDirectory(drive);
    if (isDirectory && !onOwnDisk_(drive, sourceDirectory_)) return true;
    console.WriteLine("Laufwerk " + DriveName(letter) + " nicht bereit");
    if (isDirectory)
      console.WriteLine("Das Verzeichnis von " + DriveName(letter) + " liegt auf der Festplatte dieses Computers.");
    return false;
  }

  // Lists each file as it is copied, with what failed; true when every
  // copy is ready to be placed.
  bool PrepareEach(pc::TextConsole& console, const std::vector<std::string>& names, DriveCopy& copy) const {
    bool all = true;
    for (const std::string& name : names) {
      const std::string shownName = DisplayName(name);
      console.WriteLine(shownName);
      const std::optional<CopyFailure> failure = copy.Prepare(name);
      if (failure) WriteFailure(console, *failure, shownName);
      all = all && !failure;
    }
    return all;
  }

  DriveDirectories drives_;
  std::filesystem::path sourceDirectory_;
  OnOwnDisk onOwnDisk_;
};

}  // namespace

DriveDirectories DriveDirectoriesFromEnvironment() {
  return {FromEnvironment("TAFELINO_DRIVE_A", "/media/floppy0"), FromEnvironment("TAFELINO_DRIVE_B", "/media/floppy1")};
}

std::unique_ptr<pc::CommandProcessor> OpenHostCommandProcessor(DriveDirectories drives,
                                                               std::filesystem::path sourceDirectory,
                                                               OnOwnDisk onOwnDisk) {
  return std::make_unique<HostCommandProcessor>(std::move(drives), std::move(sourceDirectory), onOwnDisk);
}

}  // namespace host_shell
