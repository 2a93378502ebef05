#pragma once

// The work the crash test does in the real program: a model of the data the
// steps expect, the steps themselves as key sequences with the screens they
// wait for, and the driver that kills the program at its moment.

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "e2e/pty_terminal.h"
#include "store/tables.h"
#include "support/data_consistency.h"

namespace e2e {

// Thrown out of a step when the kill has landed.
struct KillLanded {};

// Thrown out of a step when an awaited screen did not come.
struct Stuck {
  std::string awaited;
  std::string screen;
};

// The program in its pseudo-terminal with the moment of its kill. Every wait
// kills the program once that moment has come, and then throws KillLanded;
// so the kill lands while the program works on the keys sent last.
class Driver {
 public:
  Driver(const std::string& program, const PtyOptions& options, std::chrono::milliseconds killDelay);

  void Send(std::string_view bytes) { terminal_.Send(bytes); }
  // Waits for the condition; throws Stuck naming what after the timeout.
  void WaitUntil(const std::function<bool(const PtyTerminal&)>& condition, const std::string& what);
  void WaitText(int column, int row, std::string_view utf8);
  // Kills the program unless it has ended and returns how it ended.
  std::optional<ExitStatus> KillAndWait();
  PtyTerminal& Terminal() { return terminal_; }

 private:
  PtyTerminal terminal_;
  std::chrono::steady_clock::time_point killAt_;
  bool killed_ = false;
};

struct ItemModel {
  std::string text1;
  std::string text2;
  std::string text3;
  int group = 0;
  double price = 0.0;
  int PrintLines() const { return 1 + !text2.empty() + !text3.empty(); }
  friend bool operator==(const ItemModel&, const ItemModel&) = default;
};

struct CardModel {
  std::string title;
  int capacity = 0;
  int page = 0;
  int startLine = 0;
  bool heading = false;
  std::vector<int> entries;  // item numbers, line 1 first
  friend bool operator==(const CardModel&, const CardModel&) = default;
};

// What the data hold after the steps so far, as the screens show it.
struct WorkModel {
  std::map<int, ItemModel> items;  // by item number
  std::array<CardModel, store::kCardCount> cards;
  std::array<int, store::kSettingCount + 1> settings{};
  std::array<store::ControlCodeRow, store::kControlCodeRows + 1> controlCodes{};
  std::array<std::string, store::kGroupCount + 1> groups;

  int LinesUsed(int card) const;
};

// What an open step may have changed in part: the cards it edits, the items
// whose usage counts it changes, the items, settings, printer codes and
// groups it changes.
struct Touched {
  std::set<int> cards;
  std::set<int> usage;
  std::set<int> items;
  bool settings = false;
  bool printer = false;
  std::set<int> groups;
};

struct Step {
  std::string name;
  Touched touched;
  std::function<void(Driver&)> run;
  // The model after the step has ended.
  std::function<void(WorkModel&)> apply;
};

WorkModel ModelOfSnapshot(const testing_support::DataSnapshot& snapshot);
// The slots the header gives the item numbers.
std::set<int> SlotsOfItems(const store::Tables& tables, const std::set<int>& numbers);
// Where the data differ from the model outside what the open step touched.
std::vector<std::string> Differences(const WorkModel& expected, const WorkModel& found, const Touched& open);

// The start up to the main menu.
Step StartStep();
// A step of typical work the model allows, from the main menu back to it.
Step NextStep(const WorkModel& model, std::mt19937& random);
// F10 and J from the main menu; expects exit code 0.
void EndNormally(Driver& driver);

}  // namespace e2e
