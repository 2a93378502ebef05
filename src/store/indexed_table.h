#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace store {

// A fixed table indexed First..Last, as the data model numbers it (item slots
// and groups from 1, cards from 0), so that slot and card numbers are used
// unchanged as indexes.
template <typename T, int First, int Last>
class IndexedTable {
 public:
  static constexpr int kFirst = First;
  static constexpr int kLast = Last;
  static constexpr std::size_t kSize = Last - First + 1;

  T& operator[](int index) {
    assert(index >= First && index <= Last);
    return entries_[static_cast<std::size_t>(index - First)];
  }
  const T& operator[](int index) const {
    assert(index >= First && index <= Last);
    return entries_[static_cast<std::size_t>(index - First)];
  }
  static constexpr bool Contains(int index) { return index >= First && index <= Last; }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  friend bool operator==(const IndexedTable&, const IndexedTable&) = default;

 private:
  std::array<T, kSize> entries_{};
};

}  // namespace store
