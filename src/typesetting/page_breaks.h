#pragma once

#include <vector>

namespace typesetting {

// One piece of a card that is never parted: a dish with its price and
// further lines, a heading, a space.
struct Block {
  double height = 0;
  double spaceBefore = 0;     // left out at the top of a page
  bool keepWithNext = false;  // on the page of the block after it
  bool blank = false;         // a space, left out at the top of a page
};

struct Placement {
  int page = 0;
  double top = 0;     // below the top of the page's space for blocks
  bool shown = true;  // false: a blank at the top of a page
};

struct PageBreaks {
  std::vector<Placement> blocks;  // one for each block
  int footPage = 0;               // the page the foot stands at the bottom of
  int pages = 1;
};

// The space for blocks on each page, in points: the first page's is less
// by its head; the foot (the legend and the footer) takes footHeight at the
// bottom of the last page.
struct PageSpace {
  double first = 0;
  double others = 0;
  double footHeight = 0;
};

// The blocks in their order down the pages: a block that does not fit on
// the page begins the next, together with the blocks before it that keep
// with it (a heading with its first dish). A run of such blocks taller than
// a page is broken where it must; a block taller than a page stands alone
// on one and runs over its foot.
PageBreaks BreakPages(const std::vector<Block>& blocks, const PageSpace& space);

}  // namespace typesetting
