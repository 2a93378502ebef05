/*
 * Compares the owners of a link, its directory and the process to decide whether to follow it.
 */
#include "base/link_trust.h"

#include <sys/stat.h>
#include <unistd.h>

namespace base {

bool LinkOwnersMayBeFollowed(uid_t linkOwner, uid_t directoryOwner, uid_t user) {
  return linkOwner == user || linkOwner == directoryOwner;
}

bool MayFollowLink(const std::filesystem::path& link) {
  struct stat linkStatus {};
  struct stat directoryStatus {};
  const std::filesystem::path directory = link.has_parent_path() ? link.parent_path() : ".";
  // lstat gives the owner of the link itself, where stat would give that of its target.
  if (::lstat(link.c_str(), &linkStatus) != 0 || ::stat(directory.c_str(), &directoryStatus) != 0) return false;
  return LinkOwnersMayBeFollowed(linkStatus.st_uid, directoryStatus.st_uid, ::geteuid());
}

}  // namespace base
