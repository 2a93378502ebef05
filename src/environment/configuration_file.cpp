/*
 * Turns configuration text into a map of settings, layers several such maps and traces a refused
 * value back to its line. ParseConfiguration cuts the text into lines and hands those that are
 * neither blank nor comment to ParseSettingLine; the first bad line ends the parse with an
 * exception. The file and line stored with each setting are what WithOrigin later adds to a
 * message.
 */
#include "environment/configuration_file.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "environment/shown_text.h"

namespace environment {

namespace {

constexpr std::string_view kBlanks = " \t";

bool IsControlByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
  // count as below 0x20.
  return value < 0x20 || value == 0x7F;
}

bool IsBlankOrComment(std::string_view line) {
  const std::size_t first = line.find_first_not_of(kBlanks);
  return first == std::string_view::npos || line[first] == '#';
}

bool IsSettingName(std::string_view name) { return std::ranges::find(kSettingNames, name) != kSettingNames.end(); }

// A setting line's name and value.
struct Parsed {
  std::string name;
  std::string value;
};

[[noreturn]] void Refuse(const std::string& place, const std::string& whatIsWrong) {
  throw std::invalid_argument(place + ": " + whatIsWrong);
}

Parsed ParseSettingLine(std::string_view line, const std::string& place) {
  // This covers the whole line, value included, so a tab inside a value or a carriage return
  // before the line feed is refused too.
  if (std::ranges::any_of(line, IsControlByte)) Refuse(place, "control character, expected printable characters");
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) Refuse(place, "expected NAME=value");
  const std::string_view name = line.substr(0, equals);
  if (name.empty()) Refuse(place, "no name before '=', expected NAME=value");
  // The name is known to be non-empty here, as front and back require.
  if (kBlanks.find(name.front()) != std::string_view::npos || kBlanks.find(name.back()) != std::string_view::npos) {
    Refuse(place, "blank beside the name, expected NAME=value without blanks");
  }
  if (!IsSettingName(name)) Refuse(place, "unknown setting " + ShownText(name));
  return {std::string(name), std::string(line.substr(equals + 1))};
}

}  // namespace

Configuration ParseConfiguration(std::string_view text, std::string_view fileName) {
  const std::string shownFile = ShownText(fileName);
  Configuration settings;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // The last line may lack its line feed; end + 1 would then pass the end of text, which
    // remove_prefix does not allow.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (IsBlankOrComment(line)) continue;
    const std::string place = shownFile + ":" + std::to_string(lineNumber);
    Parsed parsed = ParseSettingLine(line, place);
    if (const auto earlier = settings.find(parsed.name); earlier != settings.end()) {
      Refuse(place, parsed.name + " given twice, first in line " + std::to_string(earlier->second.line));
    }
    settings.emplace(std::move(parsed.name), Setting{std::move(parsed.value), shownFile, lineNumber});
  }
  return settings;
}

Configuration Merged(std::span<const Configuration> highestFirst) {
  Configuration merged;
  // insert leaves a name that is already present alone, so the earlier configuration wins.
  for (const Configuration& configuration : highestFirst) merged.insert(configuration.begin(), configuration.end());
  return merged;
}

std::string WithOrigin(std::string_view refusal, const Configuration& settings) {
  for (const auto& [name, setting] : settings) {
    // The character after the name must be ':' or '=', so a longer word that merely starts with a
    // setting's name does not match.
    const bool aboutIt = refusal.starts_with(name) && refusal.size() > name.size() &&
                         (refusal[name.size()] == ':' || refusal[name.size()] == '=');
    if (aboutIt && !setting.file.empty()) {
      return std::string(refusal) + " (from " + setting.file + ":" + std::to_string(setting.line) + ")";
    }
  }
  return std::string(refusal);
}

}  // namespace environment
