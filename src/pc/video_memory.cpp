#include "pc/video_memory.h"

namespace pc {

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

}  // namespace pc
