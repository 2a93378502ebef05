/*
 * Builds the German notice about a terminal that is too small, in two passes: whole parts are
 * first joined while they fit the width, then lines still too long are cut.
 */
#include "platform/terminal/size_notice.h"

#include <algorithm>
#include <array>

#include "platform/video_memory.h"

namespace platform::terminal {

namespace {

std::wstring SizeText(int columns, int rows) { return std::to_wstring(columns) + L" x " + std::to_wstring(rows); }

std::array<std::wstring, 3> NoticeParts(int columns, int rows) {
  return {L"Das Terminal ist zu klein:", SizeText(VideoMemory::kColumns, VideoMemory::kRows) + L" Zeichen n\u00f6tig,",
          L"jetzt " + SizeText(columns, rows) + L"."};
}

}  // namespace

std::vector<std::wstring> SizeNoticeLines(int columns, int rows) {
  // At least 1, because the cutting loop advances by this width and would never end with 0.
  const std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
  std::vector<std::wstring> lines;
  for (const std::wstring& part : NoticeParts(columns, rows)) {
    // The 1 is the joining space: the first two parts need 26 + 1 + 22 = 49 columns.
    if (!lines.empty() && lines.back().size() + 1 + part.size() <= width) {
      lines.back() += L' ' + part;
    } else {
      lines.push_back(part);
    }
  }
  std::vector<std::wstring> cut;
  for (const std::wstring& line : lines) {
    for (std::size_t start = 0; start < line.size(); start += width) cut.push_back(line.substr(start, width));
  }
  return cut;
}

}  // namespace platform::terminal
