#pragma once

#include <sys/types.h>

#include <filesystem>

namespace base {

// Whether a symbolic link may be followed to a file the program reads and
// writes: a link of the user's own, or of the owner of the directory that
// holds it. Where other accounts may write the directory (a shared folder,
// /tmp), a link one of them planted as a data file would lead the
// program's writes wherever that account chose; this is the rule the
// kernel's protected_symlinks keeps in sticky directories, here for every
// directory.
bool LinkOwnersMayBeFollowed(uid_t linkOwner, uid_t directoryOwner, uid_t user);

// The same for the link at path, with the effective user; false when the
// link or its directory cannot be looked at.
bool MayFollowLink(const std::filesystem::path& link);

}  // namespace base
