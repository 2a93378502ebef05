#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/run_time_error.h"
#include "store/short_text.h"

namespace store {

// Reads a data text file line by line from its bytes. A line ends at CR LF,
// a lone LF or a lone CR; a Ctrl-Z byte ends the file, as DOS editors leave
// one. Every fault throws RunTimeError naming the file and the line: a file
// that ends before the line asked for (100), a number line that holds no
// number or one with something after it (106).
class LineReader {
 public:
  // Pre: the bytes outlive the reader.
  LineReader(std::string_view bytes, std::string fileName);

  // The next line cut to capacity characters; the rest of it is skipped.
  std::string_view TextLine(std::size_t capacity);
  template <std::size_t N>
  void TextLine(ShortText<N>& text) {
    text = TextLine(N);
  }
  // A decimal integer with an optional sign, blanks around it allowed. The
  // fields store its low bits (a byte keeps the low 8).
  std::int64_t NumberLine();
  double PriceLine();

  // The number of the line read last, from 1.
  int LineNumber() const { return lineNumber_; }
  // Throws RunTimeError with the code at the line read last.
  [[noreturn]] void Fail(RunTimeError::Code code, const std::string& cause) const;

 private:
  std::string_view NextLine();
  // Moves past the line that ends at the offset and its line end.
  void SkipLineEnd(std::size_t end);

  std::string_view rest_;
  std::string fileName_;
  int lineNumber_ = 0;
};

}  // namespace store
