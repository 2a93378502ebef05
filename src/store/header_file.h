#pragma once

#include <string>
#include <string_view>

#include "store/tables.h"

namespace store {

// The header file: the version, the single values, one block per occupied
// item slot, the 100 card headers and the 68 group names.
std::string FormatHeaderFile(const Tables& tables);

// Reads the header file into the tables. Returns false, leaving the tables
// as they were, when its first line is not this program's version. Besides
// the faults of every text file, a slot outside 1..999, a slot listed twice
// or an item number outside 1..999 is a range error (201): each would break
// itemCount's agreement with the occupied slots. Blocks may come in any
// slot order. Pre: every item slot is free (SetDefaults).
bool ParseHeaderFile(std::string_view bytes, Tables& tables);

}  // namespace store
