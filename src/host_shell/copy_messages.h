#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host_shell/drive_copy.h"

namespace host_shell {

// The lines a copy shows on the console, in the manner of the DOS copy
// command. They are gathered first and written when the outcome is known,
// so that no line tells of a copy that is then not put in place.
using ConsoleLines = std::vector<std::string>;

// A host's text (a path) as the console shows it: in CP437 where it is
// UTF-8; a byte the screen cannot show becomes "?".
std::string ShownText(std::string_view text);

// A file name as the copy command lists it: upper case, in CP437 where the
// host's name is UTF-8; a byte the screen cannot show becomes "?".
std::string DisplayName(std::string_view name);

// "A:"
std::string DriveName(char drive);

// What failed in the copy of a file, and why.
void AddFailure(ConsoleLines& lines, const CopyFailure& failure, const std::string& shownName);

// A rename that failed, or the sync of the directory after the renames
// (where: the directory's name for the user).
void AddPlaceFailure(ConsoleLines& lines, const DriveCopy::Placement& placement, std::string_view where);

// "        3 Datei(en) kopiert"
std::string CountLine(std::size_t copied);

// The line under a failure that says why, as the system reports it.
std::string CauseLine(int error);

}  // namespace host_shell
