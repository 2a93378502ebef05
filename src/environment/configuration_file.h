#pragma once

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace environment {

// The settings a configuration file may give: the environment variables'
// own names, with the values the environment would hold.
inline constexpr std::array<std::string_view, 5> kSettingNames = {
    "TAFELINO_DATA", "TAFELINO_PRINTER", "TAFELINO_DRIVE_A", "TAFELINO_DRIVE_B", "TAFELINO_CURRENCY"};

struct Setting {
  std::string value;  // bytes as they stand, UTF-8 as the environment's
  std::string file;   // as a message shows it; empty for the environment
  int line = 0;
};

// Settings by name, each name once.
using Configuration = std::map<std::string, Setting, std::less<>>;

// The settings of a configuration file's text. A line is NAME=value, a
// comment (its first character other than blanks is '#') or blank (spaces
// and tabs only). The name runs up to the first '=' and is one of
// kSettingNames, without blanks around it; the value is everything after
// that '=' as it stands: no quotes, no blanks taken off, no '~' expanded, an
// empty value set as empty. Throws std::invalid_argument, with a text for
// the user that begins with "FILE:LINE: " (fileName as ShownText shows it),
// for a line without '=', blanks around the name, an unknown name, a name
// given twice, or a control character (C0 or DEL) in a line that is no
// comment. A value is never repeated.
Configuration ParseConfiguration(std::string_view text, std::string_view fileName);

// One configuration of several, the first that sets a name giving its
// setting: highestFirst is the environment, then the user's file, then the
// system's.
Configuration Merged(std::span<const Configuration> highestFirst);

// A refusal of a setting's value ("TAFELINO_DATA: no such directory",
// "TAFELINO_PRINTER=...: ...") with the place of the configuration file
// that gave the value: "... (from FILE:LINE)"; the refusal as it is for a
// value from the environment or for any other refusal.
std::string WithOrigin(std::string_view refusal, const Configuration& settings);

}  // namespace environment
