/*
 * Maps each usual data file name to the spelling one directory holds. The constructor starts from
 * the usual names, then makes a single pass over the raw directory entries, matching each without
 * regard to ASCII case and noting its kind, any clash, hidden entries and foreign files. Later
 * lookups answer from that pass alone, so they show the directory as it was at construction.
 */
#include "store/data_file_names.h"

#include <dirent.h>
#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "base/ascii_case.h"
#include "base/unique_fd.h"

namespace store {

namespace {

std::size_t IndexOf(std::string_view usualName) {
  const auto found = std::find(kDataFileNames.begin(), kDataFileNames.end(), usualName);
  assert(found != kDataFileNames.end());
  return static_cast<std::size_t>(found - kDataFileNames.begin());
}

// FIFOs, sockets and devices fall to the default, which RefuseFilesThatAreNotRegular throws on
// without a further stat.
DataFileNames::Listed ListedKind(unsigned char type) {
  switch (type) {
    case DT_REG:
    case DT_DIR:
      return DataFileNames::Listed::kRegularOrDirectory;
    case DT_LNK:
    case DT_UNKNOWN:
      return DataFileNames::Listed::kUntold;
    default:
      return DataFileNames::Listed::kOther;
  }
}

// Shows each entry of the directory with the kind its listing tells, read a
// buffer of entries at a time from the stack: opendir would ask for the
// directory's status and take 32 KB from the heap. False when the directory
// cannot be opened; a failed read ends the listing, as it ends readdir's.
template <typename Visit>
bool VisitEntries(const std::filesystem::path& directory, Visit visit) {
  const base::UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.Valid()) return false;
  // The kernel lays out whole dirent64 records here, hence the alignment.
  alignas(dirent64) std::array<char, 4096> entries;
  for (;;) {
    const ssize_t got = ::getdents64(fd.Get(), entries.data(), entries.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
      const char* const entry = entries.data() + at;
      unsigned short length = 0;
      std::memcpy(&length, entry + offsetof(dirent64, d_reclen), sizeof length);
      // The name points into the buffer, which the next read overwrites, so a visitor must copy
      // what it keeps.
      visit(std::string_view(entry + offsetof(dirent64, d_name)),
            static_cast<unsigned char>(entry[offsetof(dirent64, d_type)]));
      at += length;
    }
  }
}

bool StartsWithIgnoringCase(std::string_view name, std::string_view start) {
  return name.size() >= start.size() && base::EqualIgnoringAsciiCase(name.substr(0, start.size()), start);
}

bool EndsWithIgnoringCase(std::string_view name, std::string_view end) {
  // The size check comes first: without it the subtraction would wrap for a name shorter than the
  // ending.
  return name.size() >= end.size() && base::EqualIgnoringAsciiCase(name.substr(name.size() - end.size()), end);
}

// See HoldsOtherFiles.
bool IsProgramsOwn(std::string_view name) {
  if (name == "." || name == "..") return true;
  // A hidden file of the program's is named after one of its files.
  if (name.starts_with('.')) name.remove_prefix(1);
  // With its dot gone, ".speisen1.dat.Ab12Cd" passes by its start, as does ".tafelino.lock".
  return StartsWithIgnoringCase(name, "speisen") || StartsWithIgnoringCase(name, "tafelino") ||
         base::EqualIgnoringAsciiCase(name, "lpt1.prn") || base::EqualIgnoringAsciiCase(name, kOutputFolderName) ||
         base::EqualIgnoringAsciiCase(name, kWebFolderName) ||
         (StartsWithIgnoringCase(name, "ausdruck-") && EndsWithIgnoringCase(name, ".pdf"));
}

}  // namespace

DataFileNames::DataFileNames() { std::copy(kDataFileNames.begin(), kDataFileNames.end(), names_.begin()); }

DataFileNames::DataFileNames(const std::filesystem::path& directory) : DataFileNames() {
  bool hiddenEntry = false;
  const bool listed = VisitEntries(directory, [&](std::string_view name, unsigned char type) {
    if (name.starts_with('.') && name != "." && name != "..") hiddenEntry = true;
    if (!IsProgramsOwn(name)) holdsOtherFiles_ = true;
    for (std::size_t i = 0; i < kDataFileNames.size(); ++i) {
      if (!base::EqualIgnoringAsciiCase(name, kDataFileNames[i])) continue;
      // An entry already listed under this index means a second spelling. Capitals sort first,
      // giving (SPEISEN1.DAT, speisen1.dat) in either listing order. The pair is copied before
      // names_[i] is overwritten below; a third spelling leaves it unchanged.
      if (listed_[i] != Listed::kAbsent && !clash_) clash_ = std::minmax(names_[i], std::string(name));
      names_[i] = name;
      listed_[i] = ListedKind(type);
    }
  });
  // A directory that could not be opened counts as possibly holding temporaries, so
  // RemoveLeftoverTemporaries does not skip its search.
  mayHoldTemporaries_ = !listed || hiddenEntry;
}

const std::string& DataFileNames::Of(std::string_view usualName) const { return names_[IndexOf(usualName)]; }

DataFileNames::Listed DataFileNames::ListedAs(std::string_view usualName) const { return listed_[IndexOf(usualName)]; }

}  // namespace store
