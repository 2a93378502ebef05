#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "app/instance_lock.h"
#include "pc/text_console.h"
#include "screen_base/program_context.h"
#include "store/data_store.h"

namespace app {

// What the start writes when it does not go on to the main menu, or asks
// before it does: on the cleared screen at the cursor, where it stays
// readable after the end.

// One data file under two names (LoadOutcome::kNameClash).
void WriteNameClash(pc::TextConsole& console, const std::pair<std::string, std::string>& names);

// The data directory could not be locked, or another program holds it.
void WriteLockRefusal(pc::TextConsole& console, const InstanceLock& lock, const std::filesystem::path& directory);

// The header file is missing while other files of the data set hold data
// (LoadOutcome::kHeaderMissing): which file, which others, and the way back.
void WriteHeaderMissing(pc::TextConsole& console, const store::DataStore& data);

// A data file is a link of another account's (LoadOutcome::kForeignLink).
void WriteForeignLink(pc::TextConsole& console, const store::DataStore& data);

// The data set holds its own currency, and TAFELINO_CURRENCY names another
// (both CP437).
void WriteCurrencyContradiction(pc::TextConsole& console, const std::string& dataSet, const std::string& configured);

// Names the data directory, which holds other files but no data set
// (LoadOutcome::kOtherFiles), and asks whether a new one is made there: J
// true, N false; every other key is ignored.
bool AskForNewDataSet(screen_base::ProgramContext& context, const std::filesystem::path& directory);

}  // namespace app
