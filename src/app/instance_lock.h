#pragma once

#include <filesystem>
#include "base/unique_fd.h"

namespace app {

// Holds the data directory for one running program: a write lock on
// store::kLockFileName, which only an account that may write the data can
// take (a lock on the directory itself any reader could hold, and so refuse
// every start). The file is made for the user alone (mode 0600) and removed when
// the lock ends; one that a killed run left is taken over. A refused second
// start changes nothing.
class InstanceLock {
 public:
  explicit InstanceLock(const std::filesystem::path& directory);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another running program holds the directory, or when the
  // lock could not be taken at all (Error() tells why).
  bool Held() const { return held_; }
  // The errno of a lock that could not be taken; 0 when it was taken or
  // another program holds it.
  int Error() const { return error_; }

 private:
  // One attempt: true when it ended with the lock held, with another
  // program holding it, or with an error; false when the file was replaced
  // or removed between its opening and the lock, so that another is due.
  bool TryLock();

  std::filesystem::path path_;
  base::UniqueFd fd_;
  bool held_ = false;
  int error_ = 0;
};

}  // namespace app
