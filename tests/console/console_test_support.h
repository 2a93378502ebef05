#pragma once

#include <ostream>
#include <type_traits>
#include <vector>

#include "console/keys.h"
#include "support/scripted_machine.h"

namespace console_tests {

// Appends keys held in a table row to the machine's script.
inline void Script(testing_support::ScriptedMachine& pc, const std::vector<console::KeyCode>& keys) {
  for (const console::KeyCode key : keys) pc.Keys({key});
}

// Runs a modal editor; true when it was still waiting for a key when the
// script ran out, so that its state while editing can be inspected.
template <typename Run>
bool RunsOutOfKeys(Run&& run) {
  try {
    run();
  } catch (const testing_support::ScriptExhausted&) {
    return true;
  }
  return false;
}

// Rows of a case table print as their names in test output.
template <typename Case>
requires std::is_same_v<decltype(Case::name), const char*>
void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

}  // namespace console_tests
