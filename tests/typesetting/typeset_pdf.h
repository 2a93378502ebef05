#pragma once

// The typesetting tests' view of a PDF: the words of each page grouped into
// the lines they stand on (pdftotext -bbox), the page count and size
// (pdfinfo), the embedded fonts (pdffonts).

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host_printers/pdf/pdf_tools.h"
#include "support/child_process.h"

namespace typeset_tests {

struct Word {
  std::string text;
  double xMin = 0;
  double xMax = 0;
  double yMin = 0;
  double yMax = 0;
};

struct Line {
  double baseline = 0;  // yMax of its first word, from the top of the page
  double top = 0;       // yMin of it
  std::vector<Word> words;

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Word& word : words) texts.push_back(word.text);
    return texts;
  }
  std::string Text() const {
    std::string text;
    for (const Word& word : words) text += (text.empty() ? "" : " ") + word.text;
    return text;
  }
};

using Page = std::vector<Line>;

// The words of every page, lines from the top, words from the left; a word
// whose middle lies between the top and bottom of a line's first word is on
// that line (smaller type on one baseline included).
// options: further options of pdftotext ("-f", "2", "-l", "2" for page 2).
inline std::vector<Page> PdfLines(const std::filesystem::path& pdf, std::vector<std::string> options = {}) {
  std::vector<std::string> arguments = {"-bbox", "-enc", "UTF-8"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.insert(arguments.end(), {pdf.string(), "-"});
  const testing_support::ChildRun run = testing_support::RunChild("pdftotext", arguments);
  std::vector<Page> pages;
  std::stringstream listing(run.out);
  for (std::string line; std::getline(listing, line);) {
    if (line.find("<page ") != std::string::npos) pages.emplace_back();
    const std::size_t open = line.find("<word ");
    if (open == std::string::npos || pages.empty()) continue;
    const std::size_t begin = line.find('>', open) + 1;
    const Word word{pdf_tests::XmlText(line.substr(begin, line.find("</word>", begin) - begin)),
                    pdf_tests::Attribute(line, "xMin"), pdf_tests::Attribute(line, "xMax"),
                    pdf_tests::Attribute(line, "yMin"), pdf_tests::Attribute(line, "yMax")};
    Page& page = pages.back();
    auto found = std::find_if(page.begin(), page.end(), [&](const Line& l) {
      const double middle = (word.yMin + word.yMax) / 2;
      return l.top < middle && middle < l.baseline;
    });
    if (found == page.end()) found = page.insert(page.end(), Line{word.yMax, word.yMin, {}});
    found->words.push_back(word);
  }
  for (Page& page : pages) {
    std::sort(page.begin(), page.end(), [](const Line& a, const Line& b) { return a.baseline < b.baseline; });
    for (Line& l : page) {
      std::sort(l.words.begin(), l.words.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
    }
  }
  return pages;
}

// The line of the page that begins with the word; nullptr when none does.
inline const Line* LineStarting(const Page& page, const std::string& first) {
  for (const Line& line : page) {
    if (!line.words.empty() && line.words.front().text == first) return &line;
  }
  return nullptr;
}

// The line whose words are these, at any place of the page; -1 for none.
inline int LineIndex(const Page& page, const std::string& text) {
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i].Text() == text) return static_cast<int>(i);
  }
  return -1;
}

// pdfinfo's fields ("Pages", "Page size") by name.
inline std::map<std::string, std::string> PdfInfo(const std::filesystem::path& pdf) {
  const testing_support::ChildRun run = testing_support::RunChild("pdfinfo", {pdf.string()});
  std::map<std::string, std::string> fields;
  std::stringstream listing(run.out);
  for (std::string line; std::getline(listing, line);) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::size_t value = line.find_first_not_of(' ', colon + 1);
    fields[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
  }
  return fields;
}

// The lines of one page (from 1), pdftotext told to read that page alone.
inline Page PdfPageLines(const std::filesystem::path& pdf, int page) {
  const std::string number = std::to_string(page);
  std::vector<Page> pages = PdfLines(pdf, {"-f", number, "-l", number});
  return pages.size() == 1 ? pages[0] : Page{};
}

inline int PageCount(const std::filesystem::path& pdf) { return std::stoi(PdfInfo(pdf)["Pages"]); }

// The fonts pdffonts lists as embedded, by base name without the subset
// tag ("DejaVuSans-Bold").
inline std::vector<std::string> EmbeddedFonts(const std::filesystem::path& pdf) {
  const testing_support::ChildRun run = testing_support::RunChild("pdffonts", {pdf.string()});
  std::vector<std::string> names;
  std::stringstream listing(run.out);
  std::string line;
  std::getline(listing, line);
  const std::size_t embedded = line.find("emb");
  std::getline(listing, line);
  while (std::getline(listing, line)) {
    if (embedded == std::string::npos || line.compare(embedded, 3, "yes") != 0) continue;
    std::string name = line.substr(0, line.find(' '));
    if (const std::size_t plus = name.find('+'); plus != std::string::npos) name.erase(0, plus + 1);
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace typeset_tests
