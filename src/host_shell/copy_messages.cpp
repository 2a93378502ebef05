/*
 * Builds the console lines that report a copy: file names, failures, causes and the closing count,
 * in German. Host text goes through ShownText, names by way of DisplayName. AddFailure and
 * AddPlaceFailure append to the caller's list, and nothing here writes to the console.
 */
#include "host_shell/copy_messages.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "base/cp437.h"
#include "base/failure_cause.h"

namespace host_shell {

std::string ShownText(std::string_view text) {
  std::string shown(text);
  try {
    shown = base::Utf8ToCp437(shown);
  } catch (const std::invalid_argument&) {
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }, '?');
  }
  // Tabs and line breaks count too, so a name stays on its line.
  std::replace_if(
      shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
  return shown;
}

std::string DisplayName(std::string_view name) {
  std::string upper;
  for (const char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ShownText(upper);
}

std::string DriveName(char drive) { return std::string(1, drive) + ":"; }

std::string CauseLine(int error) { return "  Ursache: " + base::FailureCause(error); }

void AddFailure(ConsoleLines& lines, const CopyFailure& failure, const std::string& shownName) {
  switch (failure.step) {
    case CopyFailure::Step::kRead:
      lines.push_back("Fehler beim Lesen von " + shownName);
      break;
    case CopyFailure::Step::kWrite:
      lines.push_back("Fehler beim Schreiben von " + shownName);
      break;
    case CopyFailure::Step::kCompare:
      lines.push_back("Kopie von " + shownName + " ungleich dem Original");
      break;
  }
  // Error 0 means the bytes differed without a system error, so there is no cause to show.
  if (failure.error != 0) lines.push_back(CauseLine(failure.error));
}

void AddPlaceFailure(ConsoleLines& lines, const DriveCopy::Placement& placement, std::string_view where) {
  const std::string what =
      placement.failedName->empty() ? std::string(where) : "von " + DisplayName(*placement.failedName);
  lines.push_back("Fehler beim Schreiben " + what);
  lines.push_back(CauseLine(placement.error));
}

std::string CountLine(std::size_t copied) {
  std::string count = std::to_string(copied);
  constexpr std::size_t kCountWidth = 9;
  // The check keeps the unsigned subtraction from wrapping; 12 gets seven blanks.
  if (count.size() < kCountWidth) count.insert(0, kCountWidth - count.size(), ' ');
  return count + " Datei(en) kopiert";
}

}  // namespace host_shell
