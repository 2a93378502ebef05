#pragma once

#include <vector>

namespace host_printers::pdf {

// The sheet as the ESC/P interpreter lays it out: positions across in
// 1/120 inch (the unit of ESC SP), lines of 1/6 inch down. A line holds
// 8 inches, 80 characters at 10 per inch; a page 66 lines, 11 inches, the
// printer's default form length.
inline constexpr int kUnitsPerInch = 120;
inline constexpr int kPicaWidth = 12;      // 10 characters per inch
inline constexpr int kCondensedWidth = 7;  // 17.14 characters per inch
inline constexpr int kLineWidth = 80 * kPicaWidth;
inline constexpr int kLinesPerInch = 6;
inline constexpr int kLinesPerPage = 66;

// One character as the print head puts it on the paper.
struct PrintedChar {
  char32_t codePoint = U' ';
  int x = 0;        // left edge, units from the left end of the line
  int line = 0;     // 0 .. kLinesPerPage - 1
  int width = 0;    // the character cell: pica or condensed, doubled when wide
  int advance = 0;  // the cell and the extra space after it (ESC SP)
  bool bold = false;
  bool italic = false;
  bool underline = false;     // the underline spans the advance
  bool doubleHeight = false;  // twice as tall, on the line's baseline

  friend bool operator==(const PrintedChar&, const PrintedChar&) = default;
};

// The characters of one sheet, in the order they were printed.
struct PrintedPage {
  std::vector<PrintedChar> chars;

  friend bool operator==(const PrintedPage&, const PrintedPage&) = default;
};

}  // namespace host_printers::pdf
