/*
 * Appends lines to one buffer; the other line methods turn their value into text and hand it to
 * TextLine, which adds the line end.
 */
#include "store/line_writer.h"

#include <array>
#include <charconv>

#include "store/number_text.h"

namespace store {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

void LineWriter::TextLine(std::string_view text) {
  bytes_.append(text);
  bytes_.append(kLineEnd);
}

void LineWriter::TextOrDotLine(std::string_view text) { TextLine(text.empty() ? std::string_view(".") : text); }

void LineWriter::NumberLine(std::int64_t value) {
  // An int64 takes at most 20 characters, sign included, so to_chars cannot run out of room.
  std::array<char, 24> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  TextLine(std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())));
}

void LineWriter::PriceLine(double price) { TextLine(FormatPrice(price)); }

}  // namespace store
