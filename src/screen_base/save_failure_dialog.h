#pragma once

#include <string>
#include <string_view>

#include "screen_base/program_context.h"
#include "store/run_time_error.h"

namespace screen_base {

// What the user may do instead of saving again, shown after ESC.
enum class SaveGiveUp {
  kLater,          // go on working; the data stay in memory for the next save
  kCancelBackup,   // no backup now; the data stay in memory
  kCancelRestore,  // no restore now; the data stay in memory
  kEndUnsaved,     // end the program without the data not yet written (asks J/N)
};

// The user-facing cause of a failed write, in German for the causes a user
// can put right (a full disk, a missing right); other causes as the system
// names them.
std::string SaveFailureCause(const store::RunTimeError& failure);

// The save failure dialog over rows 9..14: which file could not be written
// and why, Enter to try again, ESC for the give-up choice. True for another
// try, false when the user gave up. The screen and the text attribute are as
// they were afterwards.
bool AskToRetrySave(ProgramContext& context, const store::RunTimeError& failure, SaveGiveUp giveUp);

}  // namespace screen_base
