#include "host_printers/printer_file_check.h"

#include <sys/stat.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "base/ascii_case.h"
#include "host_printers/setting_text.h"

namespace host_printers {

namespace {

namespace fs = std::filesystem;

// The beginnings of the data files' names, as the backup copies them.
constexpr std::array<std::string_view, 2> kDataFileStems = {"speisen", "tafelino"};
// As the kernel follows links before it gives up (ELOOP).
constexpr int kMostLinks = 40;

[[noreturn]] void Refuse(const fs::path& path, std::string_view whatItIs) {
  throw std::invalid_argument("TAFELINO_PRINTER=" + EscapedSettingText(path.native()) + ": " + std::string(whatItIs));
}

bool IsDataFileName(std::string_view name) {
  for (const std::string_view stem : kDataFileStems) {
    if (name.size() >= stem.size() && base::EqualIgnoringAsciiCase(name.substr(0, stem.size()), stem)) return true;
  }
  return false;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Where the path ends once its symbolic links are followed, also one that
// leads to nothing yet: the file the first byte would create.
fs::path FollowLinks(fs::path path) {
  for (int link = 0; link < kMostLinks; ++link) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) break;
    const fs::path target = fs::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// Whether the file is one of the data files the directory holds, under any
// name, or would be created there with a data file's name.
bool IsDataFile(const fs::path& path, const fs::path& dataDirectory) {
  struct stat directory {};
  if (::stat(dataDirectory.c_str(), &directory) != 0) return false;
  const fs::path end = FollowLinks(path);
  const fs::path parent = end.has_parent_path() ? end.parent_path() : fs::path(".");
  struct stat info {};
  if (IsDataFileName(end.filename().native()) && ::stat(parent.c_str(), &info) == 0 && SameFile(info, directory)) {
    return true;
  }
  if (::stat(path.c_str(), &info) != 0) return false;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(dataDirectory, error)) {
    struct stat dataFile {};
    if (IsDataFileName(entry.path().filename().native()) && ::stat(entry.path().c_str(), &dataFile) == 0 &&
        SameFile(info, dataFile)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void CheckPrinterFile(const fs::path& path, const fs::path& dataDirectory) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISBLK(info.st_mode)) Refuse(path, "a block device (a disk), expected a printer device or a file");
    if (S_ISDIR(info.st_mode)) {
      Refuse(path, "a directory, expected a printer device or a file (pdf:DIRECTORY for PDF files in it)");
    }
    if (S_ISSOCK(info.st_mode)) Refuse(path, "a socket, expected a printer device or a file");
  }
  if (IsDataFile(path, dataDirectory)) {
    Refuse(path,
           "a data file of the data directory (speisen*, tafelino*), expected a printer device or a file of its own");
  }
}

}  // namespace host_printers
