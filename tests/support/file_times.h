#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "pc/clock.h"

namespace testing_support {

// Gives a file the local noon of the day as the time of its last change, as
// a backup made on that day leaves it on the drive.
inline void SetChangedDay(const std::filesystem::path& file, const pc::DosDate& day) {
  std::tm local{};
  local.tm_mday = day.day;
  local.tm_mon = day.month - 1;
  local.tm_year = day.year - 1900;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0) throw std::runtime_error("utimensat failed");
}

}  // namespace testing_support
