#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pc {

// The text-mode video memory of the PC: display page 0 of the monochrome
// adapter (segment B000h) and of the colour adapter (segment B800h), two bytes
// a cell (character, attribute), 80 x 25 cells, plus the BIOS video mode byte
// (0040h:0049h). The host shows the page of the segment the mode selects.
class VideoMemory {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr int kPageBytes = kColumns * kRows * 2;
  static constexpr std::uint16_t kMonochromeSegment = 0xB000;
  static constexpr std::uint16_t kColourSegment = 0xB800;
  static constexpr std::uint8_t kMonochromeMode = 7;
  static constexpr std::uint8_t kColourTextMode = 3;

  VideoMemory();

  std::uint8_t ModeByte() const { return modeByte_; }
  void SetModeByte(std::uint8_t mode) { modeByte_ = mode; }

  // The segment the adapter of the current mode displays.
  std::uint16_t DisplaySegment() const { return modeByte_ == kMonochromeMode ? kMonochromeSegment : kColourSegment; }

  // Byte access within page 0 of a segment; offset 0..3999. Segments other
  // than B000h and B800h have no video memory: reads give 0, writes vanish.
  std::uint8_t Read(std::uint16_t segment, int offset) const {
    const Page* page = PageOf(segment);
    return page == nullptr || !OnPage(offset) ? 0 : (*page)[static_cast<std::size_t>(offset)];
  }
  void Write(std::uint16_t segment, int offset, std::uint8_t value) {
    Page* page = PageOf(segment);
    if (page != nullptr && OnPage(offset)) (*page)[static_cast<std::size_t>(offset)] = value;
  }

  // Cells of the displayed page, columns 1..80, rows 1..25. Inline, as the
  // screen is drawn and shown a cell at a time.
  std::uint8_t CharAt(int column, int row) const { return Read(DisplaySegment(), CellOffset(column, row)); }
  std::uint8_t AttrAt(int column, int row) const { return Read(DisplaySegment(), CellOffset(column, row) + 1); }
  void PutCell(int column, int row, std::uint8_t character, std::uint8_t attribute) {
    const int offset = CellOffset(column, row);
    Write(DisplaySegment(), offset, character);
    Write(DisplaySegment(), offset + 1, attribute);
  }

  static constexpr int CellOffset(int column, int row) { return (row - 1) * 160 + (column - 1) * 2; }

 private:
  using Page = std::array<std::uint8_t, kPageBytes>;
  static constexpr bool OnPage(int offset) { return offset >= 0 && offset < kPageBytes; }
  Page* PageOf(std::uint16_t segment) {
    if (segment == kMonochromeSegment) return &monochromePage_;
    if (segment == kColourSegment) return &colourPage_;
    return nullptr;
  }
  const Page* PageOf(std::uint16_t segment) const { return const_cast<VideoMemory*>(this)->PageOf(segment); }

  std::uint8_t modeByte_ = kColourTextMode;
  Page monochromePage_{};
  Page colourPage_{};
};

}  // namespace pc
