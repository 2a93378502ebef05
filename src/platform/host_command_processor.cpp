/*
 * Carries out the one DOS command it knows, a copy of the files with a given stem to drive A: or
 * B:, on host directories. Run parses the line, and Copy checks the target and collects the names.
 * CopyEach then writes each file through an AtomicReplacement that is read back before it is
 * placed, and the target directory is synced once at the end. Progress and failures appear on the
 * TextConsole; the result is 0 only when every matching file was copied and the sync succeeded.
 */
#include "platform/host_command_processor.h"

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

#include "platform/atomic_replace.h"
#include "platform/cp437.h"
#include "platform/unique_fd.h"

namespace platform {

namespace {

// The one exit code for every kind of failure; the console text tells them apart.
constexpr int kFailed = 1;
// Characters the pattern's stem may not contain: it must stay the start of a
// plain name of the current directory, so that no pattern reaches another
// directory.
constexpr std::string_view kForbiddenStemCharacters = "/\\:*?.";
// Cut off the pattern to get the stem, and added again when the pattern is shown as not found.
constexpr std::string_view kWildcardSuffix = "*.*";

// A variable that is set but empty counts as unset.
std::filesystem::path FromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

// ---- the command line ----------------------------------------------------

struct CopyCommand {
  std::string stem;  // as given; matched without regard to case
  char drive = 'A';  // 'A' or 'B'
};

// The sizes are compared first, because this form of std::equal reads as many characters of b as a
// has.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The words are views into the line, which must outlive them. A run of blanks separates like a
// single one, and a line of blanks gives no words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  constexpr std::string_view kBlanks = " \t";
  for (std::size_t start = line.find_first_not_of(kBlanks); start != std::string_view::npos;
       start = line.find_first_not_of(kBlanks, start)) {
    // The last word has no blank after it; the minimum turns npos into the end of the line.
    const std::size_t end = std::min(line.find_first_of(kBlanks, start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end;
  }
  return words;
}

// "DATEN*.*" gives "DATEN", and "*.*" gives an empty stem, which matches every regular file.
// "A.B*.*" gives nothing because of the dot in its stem, and so does a stem with a control
// character.
std::optional<std::string> StemOf(std::string_view pattern) {
  if (!pattern.ends_with(kWildcardSuffix)) return std::nullopt;
  const std::string_view stem = pattern.substr(0, pattern.size() - kWildcardSuffix.size());
  const bool plain = std::all_of(stem.begin(), stem.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && kForbiddenStemCharacters.find(c) == std::string_view::npos;
  });
  if (!plain) return std::nullopt;
  return std::string(stem);
}

// "b:" gives 'B'; "C:" and "A:\" give nothing, so a target can be a whole drive only.
std::optional<char> DriveOf(std::string_view word) {
  if (word.size() != 2 || word[1] != ':') return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  if (letter != 'A' && letter != 'B') return std::nullopt;
  return letter;
}

// "/C copy STEM*.* D:", the only command this processor knows.
std::optional<CopyCommand> ParseCopyCommand(std::string_view commandLine) {
  // Exactly four words are accepted, so a further switch or a second file name makes the whole
  // line unknown instead of being ignored.
  const std::vector<std::string_view> words = Words(commandLine);
  if (words.size() != 4 || !EqualIgnoringCase(words[0], "/C") || !EqualIgnoringCase(words[1], "copy")) {
    return std::nullopt;
  }
  std::optional<std::string> stem = StemOf(words[2]);
  const std::optional<char> drive = DriveOf(words[3]);
  if (!stem || !drive) return std::nullopt;
  return CopyCommand{std::move(*stem), *drive};
}

// ---- files ---------------------------------------------------------------

bool IsDirectory(const std::filesystem::path& path) {
  // stat follows symbolic links, so a drive may be a link to a directory.
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The names of the regular files of a directory that begin with stem,
// sorted; symbolic links are not followed. Nothing when it cannot be read.
std::optional<std::vector<std::string>> MatchingFiles(const std::filesystem::path& directory, std::string_view stem) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
  if (!listing) return std::nullopt;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    // A name shorter than the stem cannot match; testing that first keeps the comparison to names
    // that can.
    if (name.size() < stem.size() || !EqualIgnoringCase(name.substr(0, stem.size()), stem)) continue;
    struct stat status {};
    // With an empty stem "." and ".." come this far and are dropped here as directories. A file
    // deleted since it was listed fails the call and is dropped too.
    if (::fstatat(::dirfd(listing.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode)) {
      names.emplace_back(name);
    }
  }
  // readdir promises no order; sorting gives the same order of copying and listing on every run.
  std::sort(names.begin(), names.end());
  return names;
}

// An empty file gives an empty string, and only a failure gives nothing. A symbolic link as the
// last part of the path is refused, in keeping with MatchingFiles.
std::optional<std::string> ReadAll(const std::filesystem::path& path) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!fd.Valid()) return std::nullopt;
  std::string bytes;
  std::array<char, 65536> chunk{};
  for (;;) {
    const ssize_t count = ::read(fd.Get(), chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    if (count == 0) return bytes;
    bytes.append(chunk.data(), static_cast<std::size_t>(count));
  }
}

// Syncs the drive's directory after the copies were renamed into it.
bool CopiesDurable(const std::filesystem::path& directory, const std::string& firstName) {
  // The exception becomes a result here, so that Copy can report it on the console and still print
  // its count.
  try {
    SyncDirectory(directory, firstName);
    return true;
  } catch (const ReplaceError&) {
    return false;
  }
}

enum class CopyOutcome { kCopied, kNotRead, kNotWritten, kNotEqual };

// Copies bytes to directory/name: first to a temporary file beside it,
// made durable and read back, and only when the copy equals bytes renamed
// over the old file of that name. A failure leaves the old file as it was.
CopyOutcome WriteVerifiedCopy(std::string_view bytes, const std::filesystem::path& directory, const std::string& name) {
  try {
    AtomicReplacement copy(directory, name, NewFileMode());
    // The result needs no test: Sync throws the error that Write kept.
    copy.Write(bytes);
    copy.Sync();
    // A copy that cannot be read back compares unequal as well. Returning before Place lets the
    // destructor remove the temporary.
    if (ReadAll(copy.TemporaryPath()) != bytes) return CopyOutcome::kNotEqual;
    copy.Place(Existing::kReplace);
    return CopyOutcome::kCopied;
  } catch (const ReplaceError&) {
    return CopyOutcome::kNotWritten;
  }
}

CopyOutcome CopyFile(const std::filesystem::path& source, const std::filesystem::path& targetDirectory,
                     const std::string& name) {
  // The whole file is held in memory, as the same bytes are written and then compared with the
  // copy.
  const std::optional<std::string> bytes = ReadAll(source / name);
  if (!bytes) return CopyOutcome::kNotRead;
  return WriteVerifiedCopy(*bytes, targetDirectory, name);
}

// ---- the console ---------------------------------------------------------

// A file name as the copy command lists it: upper case, in CP437 where the
// host's name is UTF-8; a byte the screen cannot show becomes "?".
std::string DisplayName(std::string_view name) {
  std::string upper;
  // In the C locale toupper changes ASCII letters only, so UTF-8 sequences reach the conversion
  // below intact.
  for (const char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  try {
    upper = Utf8ToCp437(upper);
  } catch (const std::invalid_argument&) {
    std::replace_if(
        upper.begin(), upper.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }, '?');
  }
  // TextConsole::Write would act on some of these bytes: a 10 in a name would break the line and a
  // 7 would ring the bell.
  std::replace_if(
      upper.begin(), upper.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
  return upper;
}

std::string FailureText(CopyOutcome outcome, const std::string& shownName) {
  switch (outcome) {
    case CopyOutcome::kNotRead:
      return "Fehler beim Lesen von " + shownName;
    case CopyOutcome::kNotWritten:
      return "Fehler beim Schreiben von " + shownName;
    case CopyOutcome::kNotEqual:
      return "Kopie von " + shownName + " ungleich dem Original";
    // CopyEach does not ask for the text of a success; the case is listed so that the switch
    // covers every outcome.
    case CopyOutcome::kCopied:
      break;
  }
  return {};
}

std::string CountLine(int copied) {
  std::string count = std::to_string(copied);
  constexpr std::size_t kCountWidth = 9;
  // Right-aligned in nine columns: 12 gets seven blanks before it. A longer number is printed in
  // full.
  if (count.size() < kCountWidth) count.insert(0, kCountWidth - count.size(), ' ');
  return count + " Datei(en) kopiert";
}

std::string DriveName(char drive) { return std::string(1, drive) + ":"; }

// ---- the processor -------------------------------------------------------

class HostCommandProcessor : public CommandProcessor {
 public:
  HostCommandProcessor(DriveDirectories drives, std::filesystem::path sourceDirectory)
      : drives_(std::move(drives)), sourceDirectory_(std::move(sourceDirectory)) {}

  // programFile names a DOS file that does not exist on this host.
  int Run(TextConsole& console, std::string_view /*programFile*/, std::string_view commandLine) override {
    const std::optional<CopyCommand> command = ParseCopyCommand(commandLine);
    if (!command) {
      console.WriteLine("Befehl oder Dateiname nicht gefunden");
      return kFailed;
    }
    return Copy(console, *command);
  }

 private:
  int Copy(TextConsole& console, const CopyCommand& command) const {
    // DriveOf lets only 'A' and 'B' through, so anything but 'A' is drive B.
    const std::filesystem::path& target = command.drive == 'A' ? drives_.driveA : drives_.driveB;
    if (!IsDirectory(target)) {
      console.WriteLine("Laufwerk " + DriveName(command.drive) + " nicht bereit");
      return kFailed;
    }
    const std::optional<std::vector<std::string>> names = MatchingFiles(sourceDirectory_, command.stem);
    // A source directory that cannot be read and one without a match give the same message.
    if (!names || names->empty()) {
      console.WriteLine("Datei nicht gefunden - " + DisplayName(command.stem + std::string(kWildcardSuffix)));
      console.WriteLine(CountLine(0));
      return kFailed;
    }
    const int copied = CopyEach(console, *names, target);
    bool complete = copied == static_cast<int>(names->size());
    // One sync covers all the renames, and without a copy there is nothing to sync. If it fails,
    // the count below still shows the files copied, but the command fails.
    if (copied > 0 && !CopiesDurable(target, names->front())) {
      console.WriteLine("Fehler beim Schreiben auf Laufwerk " + DriveName(command.drive));
      complete = false;
    }
    console.WriteLine(CountLine(copied));
    return complete ? 0 : kFailed;
  }

  // Returns the number of files copied and verified.
  int CopyEach(TextConsole& console, const std::vector<std::string>& names, const std::filesystem::path& target) const {
    int copied = 0;
    for (const std::string& name : names) {
      const std::string shownName = DisplayName(name);
      // Shown before the copy starts, so that a failure text stands below the name it belongs to.
      console.WriteLine(shownName);
      const CopyOutcome outcome = CopyFile(sourceDirectory_, target, name);
      if (outcome == CopyOutcome::kCopied) {
        ++copied;
      } else {
        // A failed file does not end the loop. The rest are still copied, and Copy sees the
        // failure from the lower count.
        console.WriteLine(FailureText(outcome, shownName));
      }
    }
    return copied;
  }

  DriveDirectories drives_;
  std::filesystem::path sourceDirectory_;
};

}  // namespace

DriveDirectories DriveDirectoriesFromEnvironment() {
  return {FromEnvironment("TAFELINO_DRIVE_A", "/media/floppy0"), FromEnvironment("TAFELINO_DRIVE_B", "/media/floppy1")};
}

std::unique_ptr<CommandProcessor> OpenHostCommandProcessor(DriveDirectories drives,
                                                           std::filesystem::path sourceDirectory) {
  return std::make_unique<HostCommandProcessor>(std::move(drives), std::move(sourceDirectory));
}

}  // namespace platform
