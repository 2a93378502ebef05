#pragma once

#include <termios.h>

#include <string_view>

namespace host_terminal {

// Hang-up, termination and interrupt only note the signal (no SA_RESTART,
// so a blocked wait returns); the host turns it into TerminationRequested at
// its next wait. Crash signals restore the terminal from the restore point
// and then take their default action. SIGXFSZ is ignored: a write beyond a
// file size limit fails as one on a full disk does.
void InstallSignalHandlers();

// The first termination signal that arrived, or 0.
int PendingTerminationSignal();

// A hang-up arrived: the terminal may be gone, so nothing may wait on it.
bool HangUpReceived();

// The terminal modes and reset bytes that a crash restores, taken before the
// full screen is entered; a restore point that does not fit is not armed.
void ArmTerminalRestore(int fd, const termios& modes, std::string_view resetBytes);
void DisarmTerminalRestore();

// Async-signal-safe: puts back the modes of the restore point and writes its
// reset bytes if the terminal takes them without waiting. Does nothing when
// no restore point is armed.
void RestoreTerminalNow();

}  // namespace host_terminal
