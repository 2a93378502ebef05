#pragma once

// The work the crash test does in the real program: a model of the data the
// steps expect and the steps themselves as key sequences with the screens
// they wait for.

#include <array>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "e2e/crash_driver.h"
#include "e2e/pty_terminal.h"
#include "store/tables.h"
#include "support/data_consistency.h"

namespace e2e {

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
  // The day of the last backup, or the two days between which a backup that
  // ran across midnight took place.
  std::pair<store::DayNumber, store::DayNumber> lastBackupDays{0, 0};

  int LinesUsed(int card) const;
};

// What an open step may have changed in part: the cards it edits, the items
// whose usage counts it changes, the items, settings, printer codes, groups
// and backup date it changes.
struct Touched {
  std::set<int> cards;
  std::set<int> usage;
  std::set<int> items;
  bool settings = false;
  bool printer = false;
  std::set<int> groups;
  bool backup = false;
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
// A step of typical work the model allows, from the main menu back to it;
// backups only where drive A is a medium of its own.
Step NextStep(const WorkModel& model, std::mt19937& random, bool withBackups);
// F10 and J from the main menu; expects exit code 0.
void EndNormally(Driver& driver);

}  // namespace e2e
