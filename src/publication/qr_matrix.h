#pragma once

#include <cstddef>
#include <vector>

namespace publication {

// The modules of a QR code, row by row from the top left, without the
// quiet zone around them.
struct QrMatrix {
  int size = 0;  // modules per side
  std::vector<bool> dark;

  bool Dark(int column, int row) const {
    return dark[static_cast<std::size_t>(row) * static_cast<std::size_t>(size) + static_cast<std::size_t>(column)];
  }
  friend bool operator==(const QrMatrix&, const QrMatrix&) = default;
};

}  // namespace publication
