#include "host_shell/host_command_processor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ascii_case.h"
#include "base/cp437.h"
#include "base/unique_fd.h"
#include "host_shell/copy_messages.h"
#include "host_shell/drive_copy.h"
#include "host_shell/drive_restore.h"

namespace host_shell {

namespace {

using base::operator""_cp;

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

// ---- the processor -------------------------------------------------------

bool IsDirectory(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A whole data set's header is some 85 KB; a file of that name far larger
// is no header, and is not read into memory.
constexpr off_t kLargestDriveFile = 4 * 1024 * 1024;

std::optional<pc::CommandProcessor::DriveFile> ReadDriveFile(const std::filesystem::path& path) {
  const base::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (!fd.Valid() || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_size > kLargestDriveFile) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return std::nullopt;
    done += static_cast<std::size_t>(count);
  }
  std::tm local{};
  if (::localtime_r(&status.st_mtime, &local) == nullptr) return std::nullopt;
  const pc::DosDate changed{static_cast<std::uint16_t>(local.tm_mday), static_cast<std::uint16_t>(local.tm_mon + 1),
                            static_cast<std::uint16_t>(local.tm_year + 1900)};
  return pc::CommandProcessor::DriveFile{std::move(bytes), changed};
}

// The line of a run that had all its copies ready when another run of the
// same whole failed.
constexpr std::string_view kNotPlacedLine = "Nicht übernommen: die Sicherung wäre unvollständig"_cp;

// One run of the copy command within a whole: the lines it shows up to its
// count, and its copies when every one of them is ready.
struct CopyRun {
  ConsoleLines lines;
  char drive = 'A';
  bool counted = false;  // whether the run ends with a count line
  std::optional<DriveCopy> copy;
  bool ready = false;
  DriveCopy::Placement placement;
};

class HostCommandProcessor : public pc::CommandProcessor {
 public:
  HostCommandProcessor(DriveDirectories drives, std::filesystem::path sourceDirectory, OnOwnDisk onOwnDisk)
      : drives_(std::move(drives)), sourceDirectory_(std::move(sourceDirectory)), onOwnDisk_(onOwnDisk) {}

  // programFile names a DOS file that does not exist on this host.
  int Run(pc::TextConsole& console, std::string_view /*programFile*/,
          std::span<const std::string> commandLines) override {
    std::vector<CopyRun> runs;
    for (const std::string& commandLine : commandLines) runs.push_back(Prepare(commandLine));
    const bool allReady = std::all_of(runs.begin(), runs.end(), [](const CopyRun& run) { return run.ready; });
    const bool allPlaced = allReady && PlaceEach(runs);
    for (CopyRun& run : runs) {
      if (run.ready && run.placement.placed.empty() && !run.placement.failedName && !allPlaced) {
        run.lines.emplace_back(kNotPlacedLine);
      }
      if (run.counted) run.lines.push_back(CountLine(run.placement.placed.size()));
      for (const std::string& line : run.lines) console.WriteLine(line);
    }
    return allPlaced ? 0 : kFailed;
  }

  std::optional<DriveFile> ReadFromDrive(char drive, std::string_view name) override {
    const std::filesystem::path* directory = DriveDirectory(drive);
    if (directory == nullptr) return std::nullopt;
    const std::optional<std::string> found = NameIn(*directory, std::string(name));
    if (!found) return std::nullopt;
    return ReadDriveFile(*directory / *found);
  }

  int RestoreFromDrive(pc::TextConsole& console, char drive, std::span<const std::string_view> stems) override {
    const std::filesystem::path* directory = DriveDirectory(drive);
    if (directory == nullptr || !IsDirectory(*directory)) {
      console.WriteLine("Laufwerk " + DriveName(drive) + " nicht bereit");
      return kFailed;
    }
    return RestoreSet(console, *directory, sourceDirectory_, stems) ? 0 : kFailed;
  }

 private:
  const std::filesystem::path* DriveDirectory(char drive) const {
    if (drive == 'A') return &drives_.driveA;
    if (drive == 'B') return &drives_.driveB;
    return nullptr;
  }

  // Every copy of the run made ready beside its target, or the lines that
  // say why not.
  CopyRun Prepare(std::string_view commandLine) const {
    CopyRun run;
    const std::optional<CopyCommand> command = ParseCopyCommand(commandLine);
    if (!command) {
      run.lines.emplace_back("Befehl oder Dateiname nicht gefunden");
      return run;
    }
    run.drive = command->drive;
    const std::filesystem::path& drive = *DriveDirectory(command->drive);
    if (!DriveReady(run.lines, command->drive, drive)) return run;
    run.counted = true;
    const std::optional<std::vector<std::string>> names = MatchingFiles(sourceDirectory_, command->stem);
    if (!names || names->empty()) {
      run.lines.push_back("Datei nicht gefunden - " + DisplayName(command->stem + std::string(kWildcardSuffix)));
      return run;
    }
    run.copy.emplace(sourceDirectory_, drive);
    run.ready = PrepareEach(run.lines, *names, *run.copy);
    return run;
  }

  // The runs' copies renamed into place in the order of the runs, up to a
  // rename that fails. True when all are in place.
  static bool PlaceEach(std::vector<CopyRun>& runs) {
    for (CopyRun& run : runs) {
      run.placement = run.copy->Place();
      if (run.placement.failedName) {
        AddPlaceFailure(run.lines, run.placement, "auf Laufwerk " + DriveName(run.drive));
        return false;
      }
    }
    return true;
  }

  // A drive is a directory of another file system than the data's: one on
  // the computer's own disk (an empty mount point, the data directory
  // itself) would keep no copy when the disk is lost.
  bool DriveReady(ConsoleLines& lines, char letter, const std::filesystem::path& drive) const {
    const bool isDirectory = IsDirectory(drive);
    if (isDirectory && !onOwnDisk_(drive, sourceDirectory_)) return true;
    lines.push_back("Laufwerk " + DriveName(letter) + " nicht bereit");
    if (isDirectory) {
      lines.push_back("Das Verzeichnis von " + DriveName(letter) + " liegt auf der Festplatte dieses Computers.");
    }
    return false;
  }

  // Lists each file as it is copied, with what failed; true when every
  // copy is ready to be placed.
  static bool PrepareEach(ConsoleLines& lines, const std::vector<std::string>& names, DriveCopy& copy) {
    bool all = true;
    for (const std::string& name : names) {
      const std::string shownName = DisplayName(name);
      lines.push_back(shownName);
      const std::optional<CopyFailure> failure = copy.Prepare(name);
      if (failure) AddFailure(lines, *failure, shownName);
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
