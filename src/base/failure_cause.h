#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// The cause of a failed write in the user's words (German, CP437), for the
// causes a user can put right: a full or write-protected medium, a missing
// right, a medium that is gone. Nothing for other errors.
std::optional<std::string_view> KnownFailureCause(int error);

// The known cause, or the system's text for any other error.
std::string FailureCause(int error);

}  // namespace base
