#pragma once

// The PDF tests' view of a file (or of PDF bytes): its text as pdftotext
// -layout lays it out, its title as pdfinfo and its fonts as pdffonts list
// them.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/child_process.h"
#include "support/temp_directory.h"

namespace pdf_tests {

using testing_support::ChildRun;
using testing_support::RunChild;

using PageLines = std::vector<std::vector<std::string>>;

// The lines of each page as pdftotext -layout gives them, with further
// options.
inline PageLines PdfPages(const std::filesystem::path& pdf, std::vector<std::string> options = {}) {
  std::vector<std::string> arguments = {"-layout", "-enc", "UTF-8"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.insert(arguments.end(), {pdf.string(), "-"});
  const ChildRun run = RunChild("pdftotext", arguments);
  PageLines pages;
  if (run.exitCode != 0) return pages;
  std::stringstream text(run.out);
  std::vector<std::string> page;
  for (std::string line; std::getline(text, line);) {
    for (std::size_t feed = line.find('\f'); feed != std::string::npos; feed = line.find('\f')) {
      pages.push_back(page);
      page.clear();
      line.erase(0, feed + 1);
    }
    page.push_back(line);
  }
  if (!page.empty() && !(page.size() == 1 && page[0].empty())) pages.push_back(page);
  return pages;
}

// The pages of PDF bytes held in memory, as PdfPages reads them; none for
// bytes that are no PDF.
inline PageLines PdfPagesOf(const std::string& pdf) {
  const testing_support::TempDirectory dir;
  dir.Write("document.pdf", pdf);
  return PdfPages(dir / "document.pdf");
}

// Every character in its printer column: pdftotext -layout on its own puts
// one blank between the words of a line, however wide the gap; told the
// pica pitch (7.2 points) it counts the columns. The page's left margin is
// one column. Condensed text loses its blanks this way.
inline PageLines PdfColumns(const std::filesystem::path& pdf) { return PdfPages(pdf, {"-fixed", "7.2"}); }

// A word as pdftotext -bbox finds it, with the sheet's line and the pica
// column it begins in (the 8 by 11 inch printing area sits in the middle of
// the A4 page; a line is 12 points, a column 7.2).
struct PdfWord {
  int page = 0;
  int line = 0;
  int column = 0;
  std::string text;
};

inline std::string XmlText(std::string text) {
  for (const auto& [entity, character] :
       {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}) {
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string_view(entity).size(), character);
    }
  }
  return text;
}

inline double Attribute(const std::string& element, const std::string& name) {
  const std::size_t at = element.find(name + "=\"");
  return at == std::string::npos ? -1 : std::stod(element.substr(at + name.size() + 2));
}

inline std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf) {
  constexpr double kLeft = (595.276 - 8 * 72) / 2;
  constexpr double kTop = (841.890 - 11 * 72) / 2;
  const ChildRun run = RunChild("pdftotext", {"-bbox", "-enc", "UTF-8", pdf.string(), "-"});
  std::vector<PdfWord> words;
  int page = -1;
  std::stringstream listing(run.out);
  for (std::string line; std::getline(listing, line);) {
    if (line.find("<page ") != std::string::npos) ++page;
    const std::size_t open = line.find("<word ");
    if (open == std::string::npos) continue;
    const std::size_t textBegin = line.find('>', open) + 1;
    const std::size_t textEnd = line.find("</word>", textBegin);
    const double center = (Attribute(line, "yMin") + Attribute(line, "yMax")) / 2;
    words.push_back({page, static_cast<int>((center - kTop) / 12),
                     static_cast<int>(std::lround((Attribute(line, "xMin") - kLeft) / 7.2)),
                     XmlText(line.substr(textBegin, textEnd - textBegin))});
  }
  return words;
}

// The words of one line from left to right.
inline std::vector<PdfWord> LineWords(const std::vector<PdfWord>& words, int page, int line) {
  std::vector<PdfWord> found;
  for (const PdfWord& word : words) {
    if (word.page == page && word.line == line) found.push_back(word);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.column < b.column; });
  return found;
}

// The words of one line run together from left to right.
inline std::string LineText(const std::vector<PdfWord>& words, int page, int line) {
  std::string text;
  for (const PdfWord& word : LineWords(words, page, line)) text += word.text;
  return text;
}

// The column of the line's first word; -1 for an empty line.
inline int FirstColumn(const std::vector<PdfWord>& words, int page, int line) {
  const std::vector<PdfWord> found = LineWords(words, page, line);
  return found.empty() ? -1 : found.front().column;
}

// Whether one of the lines is the text, blanks around it aside.
inline bool HasLine(const std::vector<std::string>& lines, std::string_view text) {
  return std::any_of(lines.begin(), lines.end(), [text](std::string_view line) {
    const std::size_t begin = line.find_first_not_of(' ');
    if (begin == std::string_view::npos) return text.empty();
    return line.substr(begin, line.find_last_not_of(' ') + 1 - begin) == text;
  });
}

// The title in a PDF's document information, as pdfinfo gives it (UTF-8).
inline std::string PdfTitle(const std::filesystem::path& pdf) {
  const ChildRun run = RunChild("pdfinfo", {"-enc", "UTF-8", pdf.string()});
  std::stringstream listing(run.out);
  for (std::string line; std::getline(listing, line);) {
    if (line.starts_with("Title:")) return line.substr(line.find_first_not_of(' ', 6));
  }
  return {};
}

// The base names of the fonts in a PDF ("DejaVuSansMono-Bold"), without
// the subset tag.
inline std::vector<std::string> PdfFontNames(const std::filesystem::path& pdf) {
  const ChildRun run = RunChild("pdffonts", {pdf.string()});
  std::vector<std::string> names;
  if (run.exitCode != 0) return names;
  std::stringstream listing(run.out);
  std::string line;
  std::getline(listing, line);  // the heading
  std::getline(listing, line);  // the rule
  while (std::getline(listing, line)) {
    std::string name = line.substr(0, line.find(' '));
    const std::size_t plus = name.find('+');
    if (plus != std::string::npos) name.erase(0, plus + 1);
    names.push_back(name);
  }
  return names;
}

}  // namespace pdf_tests
