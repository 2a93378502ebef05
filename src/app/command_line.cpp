/*
 * Supplies the two answers to command-line parameters: a fixed usage text for standard output, and
 * a framed banner in CP437 characters that is written to the program's text console. After the
 * banner RunProgram refuses the start with exit code 1.
 */
#include "app/command_line.h"

#include <string>

#include "base/cp437.h"
#include "console/text_format.h"
#include "store/tables.h"

namespace app {

namespace {

using base::operator""_cp;

// Defaults and exit codes are repeated here by hand: 1 is kRefusedStart in main.cpp and
// kExitRefused in lifecycle.cpp, 3 is kHostFailure, and the run-time errors come from
// RunTimeError's ErrorCode. A change there has to be made here too. The text is written as it
// stands, so it carries its own last line end.
constexpr std::string_view kUsage =
    "Usage: tafelino\n"
    "       tafelino --help | --version\n"
    "\n"
    "Keeps a restaurant's menu: items, product groups, up to 99 menu cards and\n"
    "the daily card, printed on an Epson ESC/P printer; the Linux successor of\n"
    "TAFELINO.EXE 1.1, with its screens, keys and data files. It runs full screen\n"
    "in a terminal of at least 80 x 25 characters and keeps its files in the data\n"
    "directory: the current directory, or the one TAFELINO_DATA names. Printouts\n"
    "go to the file lpt1.prn there, unless TAFELINO_PRINTER names a printer.\n"
    "\n"
    "Environment, or NAME=value lines of ~/.config/tafelino/tafelino.conf and\n"
    "/etc/tafelino.conf (the environment first, then the user's file):\n"
    "  TAFELINO_DATA      the data directory (default: the current directory)\n"
    "  TAFELINO_PRINTER   device or file, cups:QUEUE, tcp:HOST:PORT or pdf:DIRECTORY\n"
    "  TAFELINO_DRIVE_A   the directory of backup drive A (default: /media/floppy0)\n"
    "  TAFELINO_DRIVE_B   the directory of backup drive B (default: /media/floppy1)\n"
    "  TAFELINO_CURRENCY  currency of the prices, 1 to 3 characters (default: DM)\n"
    "\n"
    "Exit codes:\n"
    "  0      normal end (F10 and J, or F10 at the notice of a terminal too small)\n"
    "  1      start refused: a parameter, a setting it cannot use, no usable\n"
    "         terminal, data files of another version or under two names, the\n"
    "         data directory in use by another run; the message says which\n"
    "  2, 100, 101, 103, 106, 201\n"
    "         run-time error of a data file, reported with the file and the cause\n"
    "  3      the terminal could not be set up after all, or memory ran out\n"
    "  128+n  ended by signal n (SIGHUP 129, SIGINT 130, SIGTERM 143), data saved\n"
    "\n"
    "See tafelino(1).\n";

}  // namespace

void WriteBanner(pc::TextConsole& console) {
  constexpr int kInnerWidth = 70;
  // The string constructor repeats a single char. In CP437 the line character is one byte, so [0]
  // is all of it; in UTF-8 it would be only the first of three.
  const std::string top = std::string("┌"_cp) + std::string(kInnerWidth, "─"_cp[0]) + std::string("┐"_cp);
  const std::string bottom = std::string("└"_cp) + std::string(kInnerWidth, "─"_cp[0]) + std::string("┘"_cp);
  // kProgramVersion ends in a blank of its own, as the static_assert in main.cpp requires, so nine
  // blanks follow the version number.
  const std::string inner =
      " TAFELINO.EXE  V " + std::string(store::kProgramVersion) + std::string(8, ' ') + "Tellerwerk";
  // Ends the line the cursor stands in, so that the frame begins on a line of its own.
  console.WriteLine();
  console.WriteLine(top);
  // Padded to the 70 columns of the edges, so the right side stands under the corner whatever the
  // version's length.
  console.WriteLine(std::string("│"_cp) + console::PadRight(inner, kInnerWidth) + std::string("│"_cp));
  console.WriteLine(bottom);
}

std::string_view Usage() { return kUsage; }

}  // namespace app
