/*
 * Writes each setting as a number line and reads them back in the same order, into a local copy
 * first so that a throw leaves the caller's settings unchanged.
 */
#include "store/settings_file.h"

#include "store/data_file_names.h"
#include "store/line_reader.h"
#include "store/line_writer.h"

namespace store {

std::string FormatSettingsFile(const ProgramSettings& settings) {
  LineWriter out;
  for (const std::uint8_t value : settings.values) out.NumberLine(value);
  return out.Take();
}

void ParseSettingsFile(std::string_view bytes, ProgramSettings& settings) {
  LineReader in(bytes, std::string(kSettingsFileName));
  ProgramSettings read;
  for (std::uint8_t& value : read.values) value = static_cast<std::uint8_t>(in.NumberLine());
  settings = read;
}

}  // namespace store
