#pragma once

#include <filesystem>

#include "pc/clock.h"

namespace fuzz {

// Writes the data set the runs of program_fuzz start from into an empty
// directory, through the store: items of one to three lines in four named
// groups and the text line group, a free slot between them, one item on no
// card; the daily card and four titled menu cards with entries dated today,
// one of them filled to its last line; the change log on. The counts are
// the store's own recount of the card records. Throws std::runtime_error
// when the directory is not empty.
void WriteSeedDataSet(const std::filesystem::path& directory, const pc::DosDate& today);

}  // namespace fuzz
