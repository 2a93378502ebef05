#include "host_terminal/size_notice.h"

#include <algorithm>
#include <array>

#include "pc/video_memory.h"

namespace host_terminal {

namespace {

using Paragraph = std::vector<std::wstring>;

std::wstring SizeText(int columns, int rows) { return std::to_wstring(columns) + L" x " + std::to_wstring(rows); }

// What is wrong, then how to go on: each begins a line of its own.
std::array<Paragraph, 2> NoticeParagraphs(int columns, int rows) {
  return {{{L"Das Terminal ist zu klein:",
            SizeText(pc::VideoMemory::kColumns, pc::VideoMemory::kRows) + L" Zeichen n\u00f6tig,",
            L"jetzt " + SizeText(columns, rows) + L"."},
           {L"Bitte das Fenster vergr\u00f6\u00dfern", L"oder mit F10", L"das Programm beenden."}}};
}

// The parts joined by blanks as far as they fit in the width.
std::vector<std::wstring> JoinedParts(const Paragraph& parts, std::size_t width) {
  std::vector<std::wstring> lines;
  for (const std::wstring& part : parts) {
    if (!lines.empty() && lines.back().size() + 1 + part.size() <= width) {
      lines.back() += L' ' + part;
    } else {
      lines.push_back(part);
    }
  }
  return lines;
}

}  // namespace

std::vector<std::wstring> SizeNoticeLines(int columns, int rows) {
  const std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
  std::vector<std::wstring> cut;
  for (const Paragraph& paragraph : NoticeParagraphs(columns, rows)) {
    for (const std::wstring& line : JoinedParts(paragraph, width)) {
      for (std::size_t start = 0; start < line.size(); start += width) cut.push_back(line.substr(start, width));
    }
  }
  return cut;
}

}  // namespace host_terminal
