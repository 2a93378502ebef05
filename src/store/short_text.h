#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace store {

// A text of at most N CP437 characters (on disk: a length byte and N bytes).
// Assigning a longer text keeps its first N characters.
template <std::size_t N>
class ShortText {
 public:
  static constexpr std::size_t kCapacity = N;

  ShortText() = default;
  ShortText(std::string_view text) { Assign(text); }  // NOLINT: texts convert freely

  void Assign(std::string_view text) { text_.assign(text.substr(0, N)); }
  ShortText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  std::string_view View() const { return text_; }
  const std::string& Str() const { return text_; }
  std::size_t Length() const { return text_.size(); }
  bool Empty() const { return text_.empty(); }
  void Clear() { text_.clear(); }

  friend bool operator==(const ShortText&, const ShortText&) = default;

 private:
  std::string text_;
};

}  // namespace store
