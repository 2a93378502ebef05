/*
 * Holds a monochrome and a colour page of character and attribute bytes, both blank at the start.
 * The mode byte selects the page that the cell methods reach, while Read and Write take a segment
 * and so reach either page. Cell access also runs through Read and Write, so their bounds check
 * covers it.
 */
#include "platform/video_memory.h"

namespace platform {

namespace {
// A blank screen as the BIOS leaves it: blanks, light grey on black.
void FillBlank(std::array<std::uint8_t, VideoMemory::kPageBytes>& page) {
  for (int i = 0; i < VideoMemory::kPageBytes; i += 2) {
    page[i] = ' ';
    page[i + 1] = 0x07;
  }
}
}  // namespace

VideoMemory::VideoMemory() {
  FillBlank(monochromePage_);
  FillBlank(colourPage_);
}

std::uint16_t VideoMemory::DisplaySegment() const {
  // Any mode byte other than kMonochromeMode selects the colour page.
  return modeByte_ == kMonochromeMode ? kMonochromeSegment : kColourSegment;
}

VideoMemory::Page* VideoMemory::PageOf(std::uint16_t segment) {
  if (segment == kMonochromeSegment) return &monochromePage_;
  if (segment == kColourSegment) return &colourPage_;
  return nullptr;
}

// Shares the lookup of the other overload; the result is const again, so the cast lets no caller
// write.
const VideoMemory::Page* VideoMemory::PageOf(std::uint16_t segment) const {
  return const_cast<VideoMemory*>(this)->PageOf(segment);
}

std::uint8_t VideoMemory::Read(std::uint16_t segment, int offset) const {
  const Page* page = PageOf(segment);
  // An unknown segment or an offset outside the page reads as 0, and Write ignores it.
  if (page == nullptr || offset < 0 || offset >= kPageBytes) return 0;
  return (*page)[offset];
}

void VideoMemory::Write(std::uint16_t segment, int offset, std::uint8_t value) {
  Page* page = PageOf(segment);
  if (page == nullptr || offset < 0 || offset >= kPageBytes) return;
  (*page)[offset] = value;
}

std::uint8_t VideoMemory::CharAt(int column, int row) const { return Read(DisplaySegment(), CellOffset(column, row)); }

std::uint8_t VideoMemory::AttrAt(int column, int row) const {
  return Read(DisplaySegment(), CellOffset(column, row) + 1);
}

void VideoMemory::PutCell(int column, int row, std::uint8_t character, std::uint8_t attribute) {
  const int offset = CellOffset(column, row);
  Write(DisplaySegment(), offset, character);
  Write(DisplaySegment(), offset + 1, attribute);
}

}  // namespace platform
