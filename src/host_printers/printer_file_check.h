#pragma once

#include <filesystem>

namespace host_printers {

// Refuses the path of a printer device or spool file (a kDevice
// destination) that would send the printouts into what is neither: a data
// file of the data directory (a name beginning with "speisen" or
// "tafelino", in any case, as the program finds its data files whatever
// their case, and as the backup copies them), reached by its name or
// another spelling of it, through symbolic links, ".." or a second hard
// link; a block device (a disk or a partition, which would be overwritten
// from its first byte); a directory; a socket. Throws std::invalid_argument
// with a text for the user. Looks at the file system only: nothing is
// opened or created.
void CheckPrinterFile(const std::filesystem::path& path, const std::filesystem::path& dataDirectory);

}  // namespace host_printers
