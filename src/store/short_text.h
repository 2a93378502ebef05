#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

// A text of at most N CP437 characters (on disk: a length byte and N bytes).
// Assigning a longer text keeps its first N characters. The characters are
// held inline, as on disk, so that the tables need no allocation per text.
template <std::size_t N>
class ShortText {
  static_assert(N >= 1 && N <= 255, "the length must fit its length byte");

 public:
  static constexpr std::size_t kCapacity = N;

  ShortText() = default;
  ShortText(std::string_view text) { Assign(text); }  // NOLINT: texts convert freely

  void Assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
    text.copy(chars_.data(), length_);
  }
  ShortText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  std::string_view View() const { return {chars_.data(), length_}; }
  std::string Str() const { return std::string(View()); }
  std::size_t Length() const { return length_; }
  bool Empty() const { return length_ == 0; }
  void Clear() { length_ = 0; }

  friend bool operator==(const ShortText& a, const ShortText& b) { return a.View() == b.View(); }

 private:
  std::uint8_t length_ = 0;
  std::array<char, N> chars_{};
};

}  // namespace store
