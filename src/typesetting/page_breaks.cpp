/*
 * Shares out blocks over pages in one pass. BreakPages gathers each run of blocks that keep
 * together, turns the page if the run is taller than the room left, then places its blocks one by
 * one. PageFiller carries the current page and the height used on it.
 */
#include "typesetting/page_breaks.h"

#include <cstddef>

namespace typesetting {

namespace {

class PageFiller {
 public:
  explicit PageFiller(const PageSpace& space) : space_(space) {}

  double Room() const { return (page_ == 0 ? space_.first : space_.others) - used_; }
  bool Empty() const { return used_ == 0; }

  // The height the blocks take on this page from where it is filled now.
  double HeightOf(const std::vector<Block>& blocks, std::size_t begin, std::size_t end) const {
    double height = 0;
    for (std::size_t i = begin; i < end; ++i) {
      const Block& block = blocks[i];
      // Must follow the same rule as Place for the top of a page, or a run measured as fitting
      // could be parted.
      if (Empty() && height == 0 && block.blank) continue;
      height += (Empty() && height == 0 ? 0 : block.spaceBefore) + block.height;
    }
    return height;
  }

  void NextPage() {
    ++page_;
    used_ = 0;
  }

  Placement Place(const Block& block) {
    if (Empty() && block.blank) return {page_, 0, false};
    const double before = Empty() ? 0 : block.spaceBefore;
    // Only a page already begun is left, so the second call of Place always places the block and
    // the recursion ends.
    if (!Empty() && before + block.height > Room()) return NextPageAnd(block);
    const Placement placed{page_, used_ + before, true};
    used_ += before + block.height;
    return placed;
  }

  int Page() const { return page_; }

 private:
  Placement NextPageAnd(const Block& block) {
    NextPage();
    return Place(block);
  }

  PageSpace space_;
  int page_ = 0;
  double used_ = 0;
};

}  // namespace

PageBreaks BreakPages(const std::vector<Block>& blocks, const PageSpace& space) {
  PageBreaks breaks;
  PageFiller filler(space);
  for (std::size_t begin = 0; begin < blocks.size();) {
    std::size_t end = begin + 1;
    while (end < blocks.size() && blocks[end - 1].keepWithNext) ++end;
    if (!filler.Empty() && filler.HeightOf(blocks, begin, end) > filler.Room()) filler.NextPage();
    for (std::size_t i = begin; i < end; ++i) breaks.blocks.push_back(filler.Place(blocks[i]));
    begin = end;
  }
  // With 30 points left, a foot of 50 gets a page of its own.
  if (space.footHeight > filler.Room() && !filler.Empty()) filler.NextPage();
  breaks.footPage = filler.Page();
  breaks.pages = filler.Page() + 1;
  return breaks;
}

}  // namespace typesetting
