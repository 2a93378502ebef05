#pragma once

// Hand-written data files for the store's tests.
#include <string>
#include <vector>

namespace store_test {

// The lines, each ended by CR LF.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

inline void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// The lines of a header file after its item blocks, as the first run's
// tables give them: card 0 "Tageskarte" with 34 lines, 99 cards without
// title, 68 unnamed groups.
inline std::vector<std::string> FirstRunCardAndGroupLines() {
  std::vector<std::string> lines = {"Tageskarte", "34", "0", "0", "0", "0"};
  for (int card = 1; card < 100; ++card) Append(lines, {".", "0", "0", "0", "0", "0"});
  for (int group = 1; group <= 68; ++group) lines.push_back(".");
  return lines;
}

// The lines of a header file with the given item count and block lines, and
// the first run's cards and groups.
inline std::vector<std::string> HeaderLines(const std::string& itemCount, const std::vector<std::string>& blockLines) {
  std::vector<std::string> lines = {"1.1 ", "0", itemCount, "c:\\"};
  Append(lines, blockLines);
  Append(lines, FirstRunCardAndGroupLines());
  return lines;
}

inline std::string HeaderText(const std::string& itemCount, const std::vector<std::string>& blockLines) {
  return CrLfLines(HeaderLines(itemCount, blockLines));
}

// One item block: slot, number, group, first line, price, usage count.
inline std::vector<std::string> ItemBlock(int slot, int number, const std::string& text1 = "Suppe") {
  return {std::to_string(slot), std::to_string(number), "1", text1, " 4.5000000000E+00", "0"};
}

}  // namespace store_test
