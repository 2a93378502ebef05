/*
 * Checks what is learned about a terminal from TERM and its terminfo entry: colour count, cursor
 * addressing and the bytes that reset it. Each probe test sets or clears TERM through a scoped
 * guard before probing, so the results depend on the terminfo entries installed on the machine.
 */
#include "host_terminal/terminal_probe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/scoped_environment.h"

namespace host_terminal {
namespace {

// Only a complete $<...> is removed, including one with the * and / flags. A lone dollar sign or a
// specification without its closing bracket stays in the text.
TEST(WithoutPaddingTest, DropsPaddingSpecificationsOnly) {
  EXPECT_EQ(WithoutPadding("\x1b[m$<2>"), "\x1b[m");
  EXPECT_EQ(WithoutPadding("$<5*/>\x1b[?25h$<1>x"), "\x1b[?25hx");
  EXPECT_EQ(WithoutPadding("a$b$"), "a$b$");
  EXPECT_EQ(WithoutPadding("\x1b[H$<unterminated"), "\x1b[H$<unterminated");
}

// Sets TERM for one test and puts the old value back.
class ScopedTerm : public testing_support::ScopedEnvironmentVariable {
 public:
  explicit ScopedTerm(const char* term) : ScopedEnvironmentVariable("TERM", term) {}
};

TEST(ProbeTerminalTest, ReadsColoursAndResetBytesOfAColourTerminal) {
  // The guard needs a name: an unnamed temporary would put the old TERM back before the probe
  // runs.
  const ScopedTerm term("xterm-256color");
  const TerminalTraits traits = ProbeTerminal(-1);
  EXPECT_EQ(traits.colours, 256);
  EXPECT_NE(traits.resetBytes.find("\x1b[?1049l"), std::string::npos);  // back to the normal screen
  EXPECT_NE(traits.resetBytes.find("\x1b[?25h"), std::string::npos);    // cursor shown
  EXPECT_NE(traits.resetBytes.find("\x1b[m"), std::string::npos);       // attributes off
  EXPECT_NE(traits.resetBytes.find("\x1b[?1l"), std::string::npos);     // cursor keys normal
}

TEST(ProbeTerminalTest, AMonochromeTerminalHasNoColoursAndNoPaddingInItsResetBytes) {
  const ScopedTerm term("vt100");
  const TerminalTraits traits = ProbeTerminal(-1);
  // terminfo reports a missing number as -1, but the count expected here is 0.
  EXPECT_EQ(traits.colours, 0);
  // Without this check the search for padding below would also pass on an empty string.
  EXPECT_FALSE(traits.resetBytes.empty());
  EXPECT_EQ(traits.resetBytes.find("$<"), std::string::npos);
}

TEST(ProbeTerminalTest, AnUnknownTerminalGivesNothing) {
  const ScopedTerm term("no-such-terminal-type");
  const TerminalTraits traits = ProbeTerminal(-1);
  // The type is kept even when no description is found for it.
  EXPECT_EQ(traits.type, "no-such-terminal-type");
  EXPECT_FALSE(traits.described);
  EXPECT_FALSE(traits.addressesCursor);
  EXPECT_EQ(traits.colours, 0);
  EXPECT_EQ(traits.resetBytes, "");
}

struct CursorCase {
  const char* term;
  bool addressesCursor;
};

// dumb is described but cannot place the cursor: curses could still start
// on it, and the screen would be unreadable.
TEST(ProbeTerminalTest, TellsWhetherTheDescriptionPlacesTheCursor) {
  for (const CursorCase c : {CursorCase{"xterm-256color", true}, CursorCase{"vt100", true}, CursorCase{"linux", true},
                             CursorCase{"dumb", false}}) {
    // Declared inside the loop, so TERM is restored before the next type is set.
    const ScopedTerm term(c.term);
    const TerminalTraits traits = ProbeTerminal(-1);
    EXPECT_TRUE(traits.described) << c.term;
    EXPECT_EQ(traits.addressesCursor, c.addressesCursor) << c.term;
  }
}

TEST(ProbeTerminalTest, AnUnsetTermGivesNoType) {
  // std::nullopt removes the variable instead of emptying it. getenv then returns a null pointer,
  // which must not reach a std::string; the type is expected to be empty.
  const testing_support::ScopedEnvironmentVariable term("TERM", std::nullopt);
  const TerminalTraits traits = ProbeTerminal(-1);
  EXPECT_EQ(traits.type, "");
  EXPECT_FALSE(traits.described);
}

}  // namespace
}  // namespace host_terminal
