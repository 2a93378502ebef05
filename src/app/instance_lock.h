#pragma once

#include <filesystem>

#include "base/unique_fd.h"

namespace app {

// Holds the data directory for one running program. The lock is taken on
// the directory itself, so no file is created for it: a refused second
// start touches nothing, and no lock file ends up in a backup.
class InstanceLock {
 public:
  explicit InstanceLock(const std::filesystem::path& directory);
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another running program holds the directory, or when the
  // lock could not be taken at all (Error() tells why).
  bool Held() const { return held_; }
  // The errno of a lock that could not be taken; 0 when it was taken or
  // another program holds it.
  int Error() const { return error_; }

 private:
  base::UniqueFd fd_;  // the directory, closed with the lock released
  bool held_ = false;
  int error_ = 0;
};

}  // namespace app
