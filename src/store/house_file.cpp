/*
 * Turns the house's details into the lines of the house file and back. Both directions walk
 * kHouseTexts and kTextNames by the same index and end with the paper, so that the order of the
 * lines is the same in both. Parsing fills a local HouseDetails and returns it only once the end
 * of the file is confirmed, so that a faulty file yields no half-read details.
 */
#include "store/house_file.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "store/data_file_names.h"
#include "store/line_reader.h"
#include "store/line_writer.h"
#include "store/run_time_error.h"

namespace store {

namespace {

// The names of the text lines, in the order of kHouseTexts; the paper's
// line follows.
constexpr std::array<std::string_view, kHouseTexts.size()> kTextNames = {
    "Name", "Adresse1", "Adresse2", "Adresse3", "Fusszeile", "Webadresse", "Webordner"};

constexpr std::string_view kPaperFieldName = "Papier";

struct PaperName {
  Paper paper;
  std::string_view name;
};
// FormatHouseFile takes the row it finds here without testing for a miss, so every Paper value
// needs one.
constexpr std::array<PaperName, 2> kPaperNames = {{{Paper::kA4, "A4"}, {Paper::kA5, "A5"}}};

bool IsControl(char byte) {
  // CP437 bytes from 0x80 up are negative where char is signed, and would count as below 0x20
  // without the cast.
  const auto value = static_cast<unsigned char>(byte);
  return value < 0x20 || value == 0x7F;
}

// The text after "NAME=" of the reader's next line.
std::string_view FieldText(LineReader& in, std::string_view name, std::size_t capacity) {
  const std::string_view line = in.TextLine(std::string_view::npos);
  // The '=' must follow the name at once: for "Name", the line "Name2=x" fails, and so does a bare
  // "Name", where substr gives an empty text.
  if (!line.starts_with(name) || line.substr(name.size(), 1) != "=") {
    in.Fail(RunTimeError::kRangeCheck, "expected \"" + std::string(name) + "=\"");
  }
  const std::string_view text = line.substr(name.size() + 1);
  // Refused here, since SetText would silently cut a longer text.
  if (text.size() > capacity) {
    in.Fail(RunTimeError::kRangeCheck, "expected at most " + std::to_string(capacity) + " characters");
  }
  if (std::ranges::any_of(text, IsControl)) in.Fail(RunTimeError::kRangeCheck, "control character in the text");
  return text;
}

}  // namespace

std::string FormatHouseFile(const HouseDetails& house) {
  LineWriter out;
  for (std::size_t i = 0; i < kHouseTexts.size(); ++i) {
    out.TextLine(std::string(kTextNames[i]) + "=" + std::string(TextOf(house, kHouseTexts[i])));
  }
  const auto paper = std::ranges::find(kPaperNames, house.paper, &PaperName::paper);
  out.TextLine(std::string(kPaperFieldName) + "=" + std::string(paper->name));
  return out.Take();
}

HouseDetails ParseHouseFile(std::string_view bytes) {
  LineReader in(bytes, std::string(kHouseFileName));
  HouseDetails house;
  for (std::size_t i = 0; i < kHouseTexts.size(); ++i) {
    SetText(house, kHouseTexts[i], FieldText(in, kTextNames[i], CapacityOf(kHouseTexts[i])));
  }
  const std::string_view paper = FieldText(in, kPaperFieldName, 2);
  const auto found = std::ranges::find(kPaperNames, paper, &PaperName::name);
  if (found == kPaperNames.end()) in.Fail(RunTimeError::kRangeCheck, "expected the paper A4 or A5");
  house.paper = found->paper;
  if (!in.AtEnd()) {
    // Reads the surplus line first, so that the error names that line.
    in.TextLine(0);
    in.Fail(RunTimeError::kRangeCheck, "expected the end of the file after \"Papier=\"");
  }
  return house;
}

}  // namespace store
