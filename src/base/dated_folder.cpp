/*
 * Makes a directory whose name carries the current local minute, leaving it to mkdir to tell
 * whether a name is still free.
 */
#include "base/dated_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <string>

namespace base {

namespace {

constexpr int kMostFoldersPerMinute = 99;

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M", &local);
  return stamp;
}

}  // namespace

std::optional<std::filesystem::path> MakeDatedFolder(const std::filesystem::path& directory, std::string_view prefix) {
  const std::string name = std::string(prefix) + TimeStamp();
  for (int number = 1; number <= kMostFoldersPerMinute; ++number) {
    const std::filesystem::path folder = directory / (number == 1 ? name : name + "-" + std::to_string(number));
    // Creating and testing are one step, so no other process can take the name in between. Only
    // EEXIST moves on to the next number.
    if (::mkdir(folder.c_str(), 0777) == 0) return folder;
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

}  // namespace base
