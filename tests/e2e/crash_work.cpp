/*
 * Plans random pieces of work for the program and keeps a model of the data they should leave.
 * NextStep draws a kind of step by weight, and the function for that kind settles every random
 * choice at once and returns a Step. Its run sends the keys and waits for the screens, its apply
 * makes the same change in a WorkModel and has to follow a finished run, and its touched part
 * names what may be half done if the step is cut short. ModelOfSnapshot turns the files on disk
 * into such a model, and Differences compares two models outside the touched parts.
 */
#include "e2e/crash_work.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <numeric>
#include <utility>

#include "console/calendar.h"
#include "e2e/program_screens.h"

namespace e2e {

namespace {

using namespace std::chrono_literals;

constexpr const char* kF3 = "\x1bOR";
constexpr const char* kF5 = "\x1b[15~";
constexpr const char* kF8 = "\x1b[19~";
constexpr const char* kF9 = "\x1b[20~";
constexpr const char* kEnter = "\r";

// The daily card is element 0 of WorkModel::cards, so PlanCardEdits and LinesUsed can treat it
// like the menu cards, which begin at 1.
constexpr int kDailyCard = 0;
// The menu cards the work uses.
constexpr int kFirstWorkCard = 1;
constexpr int kLastWorkCard = 4;
// Entries beyond 15 would need the editor's second page.
constexpr int kShownEntries = 15;
// Entry line n stands in row 7 + n - 1, so the 15 shown entries fill rows 7 to 21.
constexpr int kFirstEntryRow = 7;
constexpr int kLargestItemNumber = 200;
constexpr int kLargestWorkGroup = 20;

constexpr const char* kMasterDataTitle = "S T A M M D A T E N";
constexpr const char* kItemScreenKeys = "F2: Neuanlage";
constexpr const char* kDirectoryKeys = "│  [K]arte ändern    [S]peisen ändern";
constexpr const char* kMenuCardKeys = "│   [E]infügen     [L]öschen";
constexpr const char* kDailyCardKeys = "│ [E]inf [L]ösch [G]esamtlösch";
constexpr const char* kSettingsPrompt = "Drücken Sie den gewünschten Kennbuchstaben !";

// The toggles of the settings screen: key, setting, where the mark stands.
struct SettingToggle {
  char key;
  store::Setting setting;
  int column;
  int row;
};
constexpr std::array<SettingToggle, 5> kToggles = {{
    {'v', store::Setting::showEntryDates, 46, 17},
    {'a', store::Setting::dailyBoldLines2And3, 6, 8},
    {'b', store::Setting::dailyCondensedLines2And3, 6, 9},
    {'m', store::Setting::cardBoldLines2And3, 46, 8},
    {'n', store::Setting::cardCondensedLines2And3, 46, 9},
}};
constexpr int kMarginColumn = 5;
constexpr int kMarginRow = 13;

constexpr std::array<int, 6> kCodeColumns = {40, 45, 50, 58, 63, 68};
// The screen's rows B..J.
constexpr int kEditableCodeRows = 9;
constexpr int kFirstCodeRow = 9;

// Pads with blanks on the left, as the screens show numbers: 7 in width 3 gives "  7". A number
// wider than the field is not cut, so a comparison with the field's text would then fail.
std::string RightAligned(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

std::string Number(int value) { return std::to_string(value); }

// Letters for the digits of a number, so that no text holds a digit and a
// search for a number finds the item of that number only.
std::string LettersOf(int number) {
  std::string letters;
  // Each digit becomes the letter that many places after 'a': 105 gives "baf". Different numbers
  // give different letters.
  for (const char digit : std::to_string(number)) letters += static_cast<char>('a' + (digit - '0'));
  return letters;
}

int Uniform(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
// The draw is from 1 to 100 with both ends included, so 0 never succeeds and 100 always does.
bool Chance(std::mt19937& random, int percent) { return Uniform(random, 1, 100) <= percent; }

// The vector must not be empty, as the range would then end at -1. The result refers into the
// vector; a caller that passes a temporary has to copy the element in the same statement, as the
// item steps do.
template <typename T>
const T& Pick(std::mt19937& random, const std::vector<T>& from) {
  return from[static_cast<std::size_t>(Uniform(random, 0, static_cast<int>(from.size()) - 1))];
}

bool ShowsMasterDataMenu(const PtyTerminal& terminal) { return terminal.Text(36, 12, 19) == kMasterDataTitle; }

// ---- ways through the menus -----------------------------------------------

void BackToMainMenu(Driver& driver) {
  // The end of a step is recognised here. The master-data title has to be gone too, so that a
  // screen with that menu still open is not taken for the main menu.
  driver.WaitUntil([](const PtyTerminal& t) { return ShowsMainMenu(t) && !ShowsMasterDataMenu(t); }, "main menu");
}

void OpenMasterDataMenu(Driver& driver) {
  driver.Send(kF2);
  driver.WaitText(36, 12, kMasterDataTitle);
}

void LeaveMasterDataMenu(Driver& driver) {
  driver.Send(kEscape);
  BackToMainMenu(driver);
}

void OpenItemScreen(Driver& driver) {
  OpenMasterDataMenu(driver);
  driver.Send(kF2);
  driver.WaitText(9, 19, kItemScreenKeys);
}

void LeaveItemScreen(Driver& driver) {
  driver.Send(kEscape);
  // The title alone does not prove that the item screen has closed, so its key line, 13 characters
  // long, must have gone as well before the next ESC is sent.
  driver.WaitUntil([](const PtyTerminal& t) { return ShowsMasterDataMenu(t) && t.Text(9, 19, 13) != kItemScreenKeys; },
                   "master-data menu");
  LeaveMasterDataMenu(driver);
}

// F2 and the number of an existing item: its record with the choice.
void OpenExistingItem(Driver& driver, int number) {
  OpenItemScreen(driver);
  driver.Send(kF2);
  driver.WaitText(9, 19, " Bei Nummer 980-999");
  // The number must belong to an item in the program's data. With a free number the program goes
  // on to the texts of a new item, and the message awaited next would not come.
  driver.Send(Number(number) + kEnter);
  driver.WaitText(9, 19, "NUMMER BEREITS VORHANDEN");
}

// ESC empties a text field that holds text; the next key must not follow
// it before the program took it as ESC alone.
void EmptyTextField(Driver& driver, int column, int row, int width) {
  driver.Send(kEscape);
  driver.WaitUntil([=](const PtyTerminal& t) { return t.Text(column, row, width) == std::string(width, ' '); },
                   "emptied field at row " + Number(row));
}

// Counts over all cards, the daily card included; an item that stands twice on one card counts
// twice.
int UsesOf(const WorkModel& model, int number) {
  int uses = 0;
  for (const CardModel& card : model.cards)
    uses += static_cast<int>(std::count(card.entries.begin(), card.entries.end(), number));
  return uses;
}

// With unusedOnly the result holds just the items that stand on no card, which are the ones the
// change and deletion steps may take. It can be empty, and NextStep then gives those steps the
// weight 0.
std::vector<int> ItemNumbers(const WorkModel& model, bool unusedOnly) {
  std::vector<int> numbers;
  for (const auto& [number, item] : model.items) {
    if (!unusedOnly || UsesOf(model, number) == 0) numbers.push_back(number);
  }
  return numbers;
}

// ---- master data ----------------------------------------------------------

Step NewItemStep(const WorkModel& model, std::mt19937& random) {
  int number = 0;
  // Draws again until the number is free. NextStep offers this step just while there are fewer
  // than 40 items, so at least 161 of the 200 numbers are free and the loop ends soon.
  do {
    number = Uniform(random, 1, kLargestItemNumber);
  } while (model.items.contains(number));
  ItemModel item;
  item.text1 = "Speise " + LettersOf(number);
  if (Chance(random, 50)) item.text2 = "mit Beilage";
  if (Chance(random, 30)) item.text3 = "und Salat";
  item.group = Uniform(random, 1, kLargestWorkGroup);
  const int euros = Uniform(random, 1, 30);
  const bool half = Chance(random, 50);
  // Prices are whole or half euros. A half is exact in binary, so the price read back from the
  // files can be compared for equality.
  item.price = euros + (half ? 0.5 : 0.0);
  // An empty text still gets its Enter, which passes over the field; without it the following
  // input would land one field too early. The price is typed with a decimal comma: 7 euros and a
  // half end the keys with "7,5" and Enter.
  const std::string keys = Number(number) + kEnter + item.text1 + kEnter + item.text2 + kEnter + item.text3 + kEnter +
                           Number(item.group) + kEnter + Number(euros) + (half ? ",5" : "") + kEnter;
  Step step{"new item", {}, nullptr, nullptr};
  // If the kill lands in this step, the item may be there or missing, so the comparison leaves
  // this number out.
  step.touched.items = {number};
  // The closures hold copies, because the step is run after this function has returned and its
  // local values are gone.
  step.run = [keys](Driver& driver) {
    OpenItemScreen(driver);
    driver.Send(kF2);
    driver.WaitText(9, 19, " Bei Nummer 980-999");
    driver.Send(keys);
    driver.WaitText(9, 19, "F2: Alles ok.");
    driver.Send(kF2);
    driver.WaitText(9, 19, kItemScreenKeys);
    LeaveItemScreen(driver);
  };
  step.apply = [number, item](WorkModel& m) { m.items[number] = item; };
  return step;
}

// A new group and a second text line given or taken away: the print lines
// change.
Step ChangeItemStep(const WorkModel& model, std::mt19937& random) {
  // Only an item on no card is taken. A text line more or less changes the lines the item prints,
  // which would change LinesUsed of each card holding it and could take that card past its
  // capacity.
  const int number = Pick(random, ItemNumbers(model, true));
  ItemModel item = model.items.at(number);
  const bool hadText2 = !item.text2.empty();
  item.text2 = hadText2 ? "" : "mit Beilage";
  // Moves to the next group and from 20 back to 1: 7 becomes 8, 20 becomes 1. For a group from 1
  // to 20 the result always differs from the old one, so the step makes a real change.
  item.group = item.group % kLargestWorkGroup + 1;
  Step step{"item change", {}, nullptr, nullptr};
  step.touched.items = {number};
  step.run = [number, item, hadText2](Driver& driver) {
    OpenExistingItem(driver, number);
    driver.Send(kF2);
    driver.WaitText(9, 19, "Sie können nun den Datensatz ändern");
    // The first text stays as it is; Enter passes to the second, which is emptied or filled below.
    driver.Send(kEnter);
    if (hadText2) {
      EmptyTextField(driver, 9, 13, 65);
      driver.Send(kEnter);
    } else {
      driver.Send(item.text2 + kEnter);
    }
    // The first Enter passes the third text, the number and its Enter set the group, and the last
    // Enter leaves the price unchanged.
    driver.Send(std::string(kEnter) + Number(item.group) + kEnter + kEnter);
    driver.WaitText(9, 19, "F2: Ändern               F4: Übernehmen");
    driver.Send(kF4);
    driver.WaitText(9, 19, kItemScreenKeys);
    LeaveItemScreen(driver);
  };
  step.apply = [number, item](WorkModel& m) { m.items[number] = item; };
  return step;
}

// Takes an item that stands on no card, so that no card in the model keeps the number of a deleted
// item; LinesUsed looks up the item of every entry and needs it to exist.
Step DeleteItemStep(const WorkModel& model, std::mt19937& random) {
  const int number = Pick(random, ItemNumbers(model, true));
  Step step{"item deletion", {}, nullptr, nullptr};
  step.touched.items = {number};
  step.run = [number](Driver& driver) {
    OpenExistingItem(driver, number);
    driver.Send(kF5);
    driver.WaitText(9, 19, "Datensatz löschen (J/N) ?");
    driver.Send("j");
    driver.WaitText(9, 19, "Datensatz wurde gelöscht");
    driver.Send(" ");
    driver.WaitText(9, 19, kItemScreenKeys);
    LeaveItemScreen(driver);
  };
  step.apply = [number](WorkModel& m) { m.items.erase(number); };
  return step;
}

Step RenameGroupStep(const WorkModel& model, std::mt19937& random) {
  const int group = Uniform(random, 1, kLargestWorkGroup);
  const bool named = !model.groups[group].empty();
  const std::string name = "Gruppe " + LettersOf(Uniform(random, 1, 999));
  Step step{"group rename", {}, nullptr, nullptr};
  step.touched.groups = {group};
  step.run = [group, named, name](Driver& driver) {
    OpenMasterDataMenu(driver);
    driver.Send(kF3);
    driver.WaitText(6, 23, "Welche Gruppe wollen Sie ändern:");
    driver.Send(Number(group) + kEnter);
    // This prompt stands where the question for the group stood. Waiting for it first keeps the
    // later wait for the same question from being met by the old screen.
    driver.WaitText(6, 23, "Neue Bezeichnung:");
    // ESC is sent just when the group has a name, since EmptyTextField relies on the field holding
    // text.
    if (named) EmptyTextField(driver, 24, 23, 34);
    driver.Send(name + kEnter);
    driver.WaitText(6, 23, "Welche Gruppe wollen Sie ändern:");
    // Enter without a number ends the renaming and leads back to the master-data menu.
    driver.Send(kEnter);
    driver.WaitUntil(ShowsMasterDataMenu, "master-data menu");
    LeaveMasterDataMenu(driver);
  };
  step.apply = [group, name](WorkModel& m) { m.groups[group] = name; };
  return step;
}

// ---- cards ----------------------------------------------------------------

// The entry rows show the card's item numbers, line 1 first.
void WaitForEntries(Driver& driver, const std::vector<int>& entries) {
  driver.WaitUntil(
      [entries](const PtyTerminal& t) {
        for (int line = 1; line <= kShownEntries; ++line) {
          const int index = line - 1;
          // Rows after the last entry have to be blank, so a row left over from before a deletion
          // does not pass. For entries 12 and 105, row 7 must show " 12", row 8 "105" and rows 9
          // to 21 three blanks.
          const std::string shown = index < static_cast<int>(entries.size())
                                        ? RightAligned(entries[static_cast<std::size_t>(index)], 3)
                                        : "   ";
          if (t.Text(7, kFirstEntryRow + index, 3) != shown) return false;
        }
        return true;
      },
      "the card's entries");
}

// One editing key of a card screen with the card as it is after it.
struct CardEdit {
  std::function<void(Driver&)> run;
};

// Plans up to three edits of the card in the model; the card and the items'
// uses change with them.
std::vector<CardEdit> PlanCardEdits(WorkModel& model, int card, bool dailyCard, std::mt19937& random,
                                    std::set<int>& usage) {
  // The edits are planned one after the other on the changing model, so each one sees the card as
  // the edit before left it. Both callers pass a copy of the model, because the real one may
  // change only once the step has finished.
  std::vector<CardEdit> edits;
  const std::string keys = dailyCard ? kDailyCardKeys : kMenuCardKeys;
  const int count = Uniform(random, 1, 3);
  for (int i = 0; i < count; ++i) {
    CardModel& target = model.cards[static_cast<std::size_t>(card)];
    const std::vector<int> numbers = ItemNumbers(model, false);
    std::vector<int> fitting;
    for (const int number : numbers) {
      // An entry takes the item's print lines and one more. With capacity 10 and 6 lines used, an
      // item of 3 print lines just fits, as 6 + 3 + 1 is 10; with 7 used it does not.
      if (model.LinesUsed(card) + model.items.at(number).PrintLines() + 1 <= target.capacity) fitting.push_back(number);
    }
    const bool canInsert = !fitting.empty() && static_cast<int>(target.entries.size()) < kShownEntries;
    const bool canRemove = !target.entries.empty();
    // Where all edits are possible on a menu card, 0 to 5 inserts, 6 to 8 removes and 9 switches
    // the heading; on the daily card 9 removes too. An empty card gets an insertion whenever an
    // item fits. If no branch applies, the round adds nothing, so a step may have fewer edits than
    // count, or none.
    const int choice = Uniform(random, 0, 9);
    if (canInsert && (choice < 6 || !canRemove)) {
      const int number = Pick(random, fitting);
      const int line = Uniform(random, 1, static_cast<int>(target.entries.size()) + 1);
      target.entries.insert(target.entries.begin() + (line - 1), number);
      usage.insert(number);
      // The entries are copied as they stand after this edit, because later rounds change the card
      // further while each edit waits for its own result on the screen.
      edits.push_back({[keys, line, number, entries = target.entries](Driver& driver) {
        driver.Send("e");
        driver.WaitText(3, 23, "  Zeile:");
        driver.Send(Number(line) + kEnter);
        driver.WaitText(17, 23, "Suchbegriff/nummer: ");
        driver.Send(Number(number) + kEnter);
        driver.WaitText(58, 23, "(o)k  (W)eitersuchen");
        driver.Send("o");
        driver.WaitText(1, 23, keys);
        WaitForEntries(driver, entries);
      }});
    } else if (canRemove && (choice < 9 || dailyCard)) {
      const int line = Uniform(random, 1, static_cast<int>(target.entries.size()));
      // The number is noted before the entry is erased, as the position then holds another item or
      // none. A kill in this step may leave the count of uses for this item unfinished.
      usage.insert(target.entries[static_cast<std::size_t>(line - 1)]);
      target.entries.erase(target.entries.begin() + (line - 1));
      edits.push_back({[keys, line, entries = target.entries](Driver& driver) {
        driver.Send("l");
        driver.WaitText(3, 23, "Zeilennummer:");
        driver.Send(Number(line) + kEnter);
        driver.WaitText(1, 23, keys);
        WaitForEntries(driver, entries);
      }});
    } else if (!dailyCard && (target.heading || target.capacity - model.LinesUsed(card) > 1)) {
      target.heading = !target.heading;
      edits.push_back({[heading = target.heading](Driver& driver) {
        driver.Send("ü");
        driver.WaitText(48, 5, heading ? "Überschrift wird gedruckt " : "Überschrift wird nicht gedruckt");
      }});
    }
  }
  // In one of ten steps the daily card is emptied at the end, after the other edits. Every item on
  // it loses its uses, so all the numbers are noted before the list is cleared.
  if (dailyCard && Chance(random, 10) && !model.cards[kDailyCard].entries.empty()) {
    for (const int number : model.cards[kDailyCard].entries) usage.insert(number);
    model.cards[kDailyCard].entries.clear();
    edits.push_back({[](Driver& driver) {
      driver.Send("g");
      WaitForEntries(driver, {});
    }});
  }
  return edits;
}

Step MenuCardStep(const WorkModel& model, std::mt19937& random, const std::vector<int>& cards) {
  const int card = Pick(random, cards);
  WorkModel after = model;
  Step step{"menu card lines", {}, nullptr, nullptr};
  step.touched.cards = {card};
  const std::vector<CardEdit> edits = PlanCardEdits(after, card, false, random, step.touched.usage);
  // These are the entries before the step, taken from the unchanged model: the card has to show
  // them when it opens, before the first edit.
  const std::vector<int> entries = model.cards[static_cast<std::size_t>(card)].entries;
  step.run = [card, edits, entries](Driver& driver) {
    driver.Send(kF5);
    driver.WaitText(1, 23, kDirectoryKeys);
    driver.Send("s");
    driver.WaitText(4, 23, "Welche Speisekarte wollen Sie ändern ?");
    driver.Send(Number(card) + kEnter);
    driver.WaitText(1, 23, kMenuCardKeys);
    WaitForEntries(driver, entries);
    for (const CardEdit& edit : edits) edit.run(driver);
    // The way back goes one screen at a time: Enter leaves the card, an empty answer leaves the
    // question for a card, and a third Enter leaves the directory for the main menu.
    driver.Send(kEnter);
    driver.WaitText(4, 23, "Welche Speisekarte wollen Sie ändern ?");
    driver.Send(kEnter);
    driver.WaitText(1, 23, kDirectoryKeys);
    driver.Send(kEnter);
    BackToMainMenu(driver);
  };
  // Just this card is taken over from the planned model, as the edits changed nothing else in it.
  step.apply = [card, result = after.cards[static_cast<std::size_t>(card)]](WorkModel& m) {
    m.cards[static_cast<std::size_t>(card)] = result;
  };
  return step;
}

Step DailyCardStep(const WorkModel& model, std::mt19937& random) {
  WorkModel after = model;
  Step step{"daily card", {}, nullptr, nullptr};
  step.touched.cards = {kDailyCard};
  const std::vector<CardEdit> edits = PlanCardEdits(after, kDailyCard, true, random, step.touched.usage);
  const std::vector<int> entries = model.cards[kDailyCard].entries;
  step.run = [edits, entries](Driver& driver) {
    driver.Send(kF4);
    driver.WaitText(1, 23, kDailyCardKeys);
    WaitForEntries(driver, entries);
    for (const CardEdit& edit : edits) edit.run(driver);
    driver.Send("b");
    BackToMainMenu(driver);
  };
  step.apply = [result = after.cards[kDailyCard]](WorkModel& m) { m.cards[kDailyCard] = result; };
  return step;
}

Step CardPropertiesStep(const WorkModel& model, std::mt19937& random) {
  const int card = Uniform(random, kFirstWorkCard, kLastWorkCard);
  CardModel result = model.cards[static_cast<std::size_t>(card)];
  const bool titled = !result.title.empty();
  // An untitled card gets its title here, card 2 for example "Karte c", and keeps it later.
  // MenuCardStep works on titled cards alone, so this step has to come first for a card.
  if (!titled) result.title = "Karte " + LettersOf(card);
  const int linesUsed = model.LinesUsed(card);
  // The capacity must not drop below the lines the card already uses, nor below 8. With 12 lines
  // used it is drawn from 12 to 42; with 80 used from 80 to 99, where the upper limit cuts it.
  const int smallest = std::max(linesUsed, 8);
  result.capacity = Uniform(random, smallest, std::min(smallest + 30, 99));
  result.page = Uniform(random, 1, 4);
  result.startLine = Uniform(random, 1, 9);
  const bool wanted = Chance(random, 50);
  // The heading's two lines are refused when they are not free.
  if (wanted != result.heading && (result.heading || result.capacity - linesUsed > 1)) result.heading = wanted;
  Step step{"card properties", {}, nullptr, nullptr};
  step.touched.cards = {card};
  step.run = [card, titled, result](Driver& driver) {
    driver.Send(kF5);
    driver.WaitText(1, 23, kDirectoryKeys);
    driver.Send("k");
    driver.WaitText(4, 23, "Welchen Kartentext wollen Sie ändern:");
    driver.Send(Number(card) + kEnter);
    driver.WaitText(4, 23, "Neue Bezeichnung:");
    // A card that has a title gets just Enter, which keeps the title.
    driver.Send((titled ? "" : result.title) + kEnter);
    driver.WaitText(4, 23, "Wieviel Zeilen haben auf der Karte Platz:");
    driver.Send(Number(result.capacity) + kEnter);
    driver.WaitText(4, 23, "Auf welche Kartenseite soll gedruckt werden:");
    driver.Send(Number(result.page) + kEnter);
    driver.WaitText(4, 23, "Ab der wievielten Zeile von oben soll gedruckt werden:");
    driver.Send(Number(result.startLine) + kEnter);
    driver.WaitText(4, 23, "Soll auf der Karte die Überschrift gedruckt werden (J/N) ?");
    driver.Send(result.heading ? "j" : "n");
    driver.WaitText(4, 23, "Welchen Kartentext wollen Sie ändern:");
    driver.Send(kEnter);
    driver.WaitText(1, 23, kDirectoryKeys);
    driver.Send(kEnter);
    BackToMainMenu(driver);
  };
  step.apply = [card, result](WorkModel& m) { m.cards[static_cast<std::size_t>(card)] = result; };
  return step;
}

// ---- settings and printer -------------------------------------------------

void OpenSettings(Driver& driver) {
  driver.Send(kF9);
  driver.WaitText(5, 22, kSettingsPrompt);
}

void LeaveSettings(Driver& driver) {
  driver.Send(kEscape);
  BackToMainMenu(driver);
}

Step SettingsStep(const WorkModel& model, std::mt19937& random) {
  std::vector<std::function<void(Driver&)>> edits;
  WorkModel after = model;
  const int count = Uniform(random, 1, 3);
  for (int i = 0; i < count; ++i) {
    if (Chance(random, 25)) {
      int& margin = after.settings[static_cast<int>(store::Setting::leftMarginSpaces)];
      // Runs through 1 to 9 and starts again: 4 becomes 5, 9 becomes 1. The value always changes,
      // so the wait cannot be met by the number shown before.
      margin = margin % 9 + 1;
      // The value is copied, since margin refers into the planned settings and a later round may
      // change it again before the keys are sent.
      edits.push_back([value = margin](Driver& driver) {
        driver.Send("f");
        driver.Send(Number(value) + kEnter);
        driver.WaitText(kMarginColumn, kMarginRow, RightAligned(value, 2));
      });
      continue;
    }
    const SettingToggle& toggle = kToggles[static_cast<std::size_t>(Uniform(random, 0, kToggles.size() - 1))];
    int& value = after.settings[static_cast<int>(toggle.setting)];
    // The same toggle may come up twice in one step. Each edit keeps the state it leads to, so its
    // wait looks for the right mark both times.
    value = value == 0 ? 1 : 0;
    edits.push_back([toggle, on = value == 1](Driver& driver) {
      driver.Send(std::string(1, toggle.key));
      driver.WaitText(toggle.column, toggle.row, on ? "√" : "·");
    });
  }
  Step step{"settings", {}, nullptr, nullptr};
  step.touched.settings = true;
  step.run = [edits](Driver& driver) {
    OpenSettings(driver);
    for (const auto& edit : edits) edit(driver);
    LeaveSettings(driver);
  };
  step.apply = [settings = after.settings](WorkModel& m) { m.settings = settings; };
  return step;
}

// Needs no model, because all codes of the row are replaced whatever they were. Each code is drawn
// from the full range of a byte.
Step PrinterCodesStep(std::mt19937& random) {
  const int row = Uniform(random, 1, kEditableCodeRows);
  store::ControlCodeRow codes{};
  for (std::uint8_t& code : codes) code = static_cast<std::uint8_t>(Uniform(random, 0, 255));
  Step step{"printer codes", {}, nullptr, nullptr};
  step.touched.printer = true;
  step.run = [row, codes](Driver& driver) {
    OpenSettings(driver);
    driver.Send(kF2);
    driver.WaitText(1, 5, "│A│  Druckerparameter");
    // Row 1 has the letter 'b' and row 9 the letter 'j'; the letter opens the row for input, and
    // the codes follow, each with its Enter.
    std::string keys(1, static_cast<char>('b' + row - 1));
    for (const std::uint8_t code : codes) keys += Number(code) + kEnter;
    driver.Send(keys);
    driver.WaitUntil(
        [row, codes](const PtyTerminal& t) {
          for (std::size_t i = 0; i < codes.size(); ++i) {
            if (t.Text(kCodeColumns[i], kFirstCodeRow + row - 1, 3) != RightAligned(codes[i], 3)) return false;
          }
          // The right codes on the screen are not enough: the cursor must also have left the code
          // fields for its place at column 77, row 22, before ESC is sent.
          return t.CursorColumn() == 77 && t.CursorRow() == 22;
        },
        "the printer codes of row " + Number(row));
    driver.Send(kEscape);
    driver.WaitText(5, 22, kSettingsPrompt);
    LeaveSettings(driver);
  };
  step.apply = [row, codes](WorkModel& m) { m.controlCodes[static_cast<std::size_t>(row)] = codes; };
  return step;
}

// For windows whose place is not fixed. The text has to lie within one row, as the rows are
// searched one by one.
bool ShowsAnywhere(const PtyTerminal& terminal, std::string_view text) {
  for (int row = 1; row <= 25; ++row) {
    if (terminal.Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// The day number of the system date, which the program takes as today.
store::DayNumber Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from 0 and tm_year from 1900, so 2 and 100 go in as month 3 and year 2000.
  return console::DateToDayNumber(static_cast<std::uint16_t>(local.tm_mday),
                                  static_cast<std::uint16_t>(local.tm_mon + 1),
                                  static_cast<std::uint16_t>(local.tm_year + 1900));
}

// F8, drive A (TAFELINO_DRIVE_A names a medium of its own), the disk
// confirmed and, for fewer items than the drive's backup, the question
// answered J: the files are saved, copied, compared and read back, and the
// backup date is today.
Step BackupStep() {
  Step step{"backup", {}, nullptr, nullptr};
  step.touched.backup = true;
  // The program takes the system date during the backup: the day before it
  // or the day after it, which differ only for a backup across midnight.
  const auto dayBefore = std::make_shared<store::DayNumber>(0);
  // Run and apply share the day through the pointer: run writes it when the backup starts and
  // apply reads it afterwards. With a plain copy, apply would still see the 0 from the planning.
  step.run = [dayBefore](Driver& driver) {
    *dayBefore = Today();
    driver.Send(kF8);
    driver.WaitText(26, 17, "│ Bitte Laufwerk A/B angeben:");
    driver.Send("a");
    driver.WaitText(26, 17, "│  Diskette in Laufw. A einlegen");
    driver.Send(kEnter);
    // Items deleted since the last backup make it ask whether a smaller
    // data set may replace the backup on the drive.
    const auto asksOrEnds = [](const PtyTerminal& t) {
      return ShowsAnywhere(t, "Trotzdem sichern (J/N) ?") || ShowsAnywhere(t, "---Taste-drücken---");
    };
    driver.WaitUntil(asksOrEnds, "the question for fewer items or the backup's end");
    // Answers the question if it was asked. If the backup has already ended, the wait below is met
    // at once.
    if (ShowsAnywhere(driver.Terminal(), "Trotzdem sichern (J/N) ?")) driver.Send("j");
    driver.WaitUntil([](const PtyTerminal& t) { return ShowsAnywhere(t, "---Taste-drücken---"); }, "the backup's end");
    driver.Send(" ");
    BackToMainMenu(driver);
  };
  // Both days are normally the same; across midnight they differ by one, and CompareTheRest
  // accepts either.
  step.apply = [dayBefore](WorkModel& m) { m.lastBackupDays = {*dayBefore, Today()}; };
  return step;
}

std::vector<int> TitledWorkCards(const WorkModel& model) {
  std::vector<int> cards;
  for (int card = kFirstWorkCard; card <= kLastWorkCard; ++card) {
    if (!model.cards[static_cast<std::size_t>(card)].title.empty()) cards.push_back(card);
  }
  return cards;
}

// ---- comparing -------------------------------------------------------------

std::string Describe(const ItemModel& item) {
  return "\"" + item.text1 + "\" \"" + item.text2 + "\" \"" + item.text3 + "\" group " + Number(item.group) +
         " price " + std::to_string(item.price);
}

std::string Describe(const CardModel& card) {
  std::string entries;
  for (const int number : card.entries) entries += " " + Number(number);
  return "\"" + card.title + "\" capacity " + Number(card.capacity) + " page " + Number(card.page) + " start " +
         Number(card.startLine) + (card.heading ? " heading" : " no heading") + ", entries" + entries;
}

void CompareItems(const WorkModel& expected, const WorkModel& found, const Touched& open,
                  std::vector<std::string>& differences) {
  // The numbers of both models are joined, so an item that is missing from the files is reported
  // as well as one that should not be there.
  std::set<int> numbers;
  for (const auto& [number, item] : expected.items) numbers.insert(number);
  for (const auto& [number, item] : found.items) numbers.insert(number);
  for (const int number : numbers) {
    if (open.items.contains(number)) continue;
    const auto want = expected.items.find(number);
    const auto have = found.items.find(number);
    if (want != expected.items.end() && have != found.items.end() && want->second == have->second) continue;
    differences.push_back("item " + Number(number) + ": expected " +
                          (want == expected.items.end() ? "none" : Describe(want->second)) + ", found " +
                          (have == found.items.end() ? "none" : Describe(have->second)));
  }
}

void CompareCards(const WorkModel& expected, const WorkModel& found, const Touched& open,
                  std::vector<std::string>& differences) {
  for (int card = 0; card < store::kCardCount; ++card) {
    const auto index = static_cast<std::size_t>(card);
    if (open.cards.contains(card) || expected.cards[index] == found.cards[index]) continue;
    differences.push_back("card " + Number(card) + ": expected " + Describe(expected.cards[index]) + ", found " +
                          Describe(found.cards[index]));
  }
}

void CompareTheRest(const WorkModel& expected, const WorkModel& found, const Touched& open,
                    std::vector<std::string>& differences) {
  // The test of open.settings in the loop's condition skips all settings if the open step was
  // changing them, since it may have changed any number of them.
  for (int setting = 1; setting <= store::kSettingCount && !open.settings; ++setting) {
    const auto index = static_cast<std::size_t>(setting);
    if (expected.settings[index] == found.settings[index]) continue;
    differences.push_back("setting " + Number(setting) + ": expected " + Number(expected.settings[index]) + ", found " +
                          Number(found.settings[index]));
  }
  // All rows are compared, also those the work does not edit, so a change that spills into a
  // neighbouring row is noticed. An open printer step leaves out the whole table.
  for (int row = 1; row <= store::kControlCodeRows && !open.printer; ++row) {
    if (expected.controlCodes[static_cast<std::size_t>(row)] == found.controlCodes[static_cast<std::size_t>(row)]) {
      continue;
    }
    differences.push_back("printer code row " + Number(row) + " differs");
  }
  for (int group = 1; group <= store::kGroupCount; ++group) {
    const auto index = static_cast<std::size_t>(group);
    // The text-line group's name is the program's own.
    if (group == store::kTextLineGroup || open.groups.contains(group)) continue;
    if (expected.groups[index] == found.groups[index]) continue;
    differences.push_back("group " + Number(group) + ": expected \"" + expected.groups[index] + "\", found \"" +
                          found.groups[index] + "\"");
  }
  // The expected value is a range of days, while a model read from files holds the same day twice,
  // so its first one is enough.
  const auto [firstDay, lastDay] = expected.lastBackupDays;
  const store::DayNumber foundDay = found.lastBackupDays.first;
  if (!open.backup && (foundDay < firstDay || foundDay > lastDay)) {
    differences.push_back("backup date: expected day " + Number(firstDay) +
                          (lastDay != firstDay ? " or " + Number(lastDay) : "") + ", found day " + Number(foundDay));
  }
}

}  // namespace

// Adds two lines for the heading and, for each entry, the item's print lines and one more: a
// heading with items of 1 and 2 print lines gives 2 + 2 + 3 = 7. Every entry needs its item in the
// model, as at throws otherwise.
int WorkModel::LinesUsed(int card) const {
  const CardModel& model = cards[static_cast<std::size_t>(card)];
  return std::accumulate(model.entries.begin(), model.entries.end(), model.heading ? 2 : 0,
                         [&](int sum, int number) { return sum + items.at(number).PrintLines() + 1; });
}

WorkModel ModelOfSnapshot(const testing_support::DataSnapshot& snapshot) {
  const store::Tables& tables = *snapshot.tables;
  WorkModel model;
  for (int slot = 1; slot <= store::kItemSlots; ++slot) {
    const store::ItemEntry& entry = tables.items[slot];
    // Number 0 marks a free slot. Slots are counted from 1, and the same index finds the further
    // texts of the item in the snapshot.
    if (entry.number == 0) continue;
    const store::ItemText& text = snapshot.itemTexts[static_cast<std::size_t>(slot)];
    model.items[entry.number] = {entry.text1.Str(), text.text2.Str(), text.text3.Str(), entry.group, entry.price};
  }
  for (int card = 0; card < store::kCardCount; ++card) {
    const store::CardHeader& header = tables.cards[card];
    CardModel& target = model.cards[static_cast<std::size_t>(card)];
    target = {header.title.Str(), header.lineCapacity, header.page, header.startLine, header.printHeading, {}};
    const store::CardContent& content = snapshot.cardContents[static_cast<std::size_t>(card)];
    // The count comes from a file a kill may have damaged, so it is limited to the entries the
    // record has room for.
    for (int line = 1; line <= std::min<int>(content.entryCount, store::kCardEntries); ++line) {
      // The files name an item by its slot, the model by its number. A slot out of range gives 0,
      // and so does a free slot; no item in the model has that number, so the entry shows up as a
      // difference.
      const int slot = content.itemSlot[line];
      target.entries.push_back(slot >= 1 && slot <= store::kItemSlots ? tables.items[slot].number : 0);
    }
  }
  for (int setting = 1; setting <= store::kSettingCount; ++setting) {
    model.settings[static_cast<std::size_t>(setting)] = tables.settings.values[setting];
  }
  for (int row = 1; row <= store::kControlCodeRows; ++row) {
    model.controlCodes[static_cast<std::size_t>(row)] = tables.printer.controlCodes[row];
  }
  for (int group = 1; group <= store::kGroupCount; ++group) {
    model.groups[static_cast<std::size_t>(group)] = tables.groups[group].Str();
  }
  model.lastBackupDays = {tables.lastBackupDate, tables.lastBackupDate};
  return model;
}

// Translates the item numbers of a step into the slots that hold them in the given tables. A
// number no slot holds adds nothing, and free slots are passed over even if the set contains 0.
std::set<int> SlotsOfItems(const store::Tables& tables, const std::set<int>& numbers) {
  std::set<int> slots;
  for (int slot = 1; slot <= store::kItemSlots; ++slot) {
    if (tables.items[slot].number != 0 && numbers.contains(tables.items[slot].number)) slots.insert(slot);
  }
  return slots;
}

// An empty result means that the models agree in everything the open step did not touch.
std::vector<std::string> Differences(const WorkModel& expected, const WorkModel& found, const Touched& open) {
  std::vector<std::string> differences;
  CompareItems(expected, found, open, differences);
  CompareCards(expected, found, open, differences);
  CompareTheRest(expected, found, open, differences);
  return differences;
}

// Sends no key and just waits for the main menu, which the program shows by itself. Nothing counts
// as touched, so a kill during the start excuses no change in the data.
Step StartStep() {
  return {"start", {}, BackToMainMenu, [](WorkModel&) {}};
}

Step NextStep(const WorkModel& model, std::mt19937& random, bool withBackups) {
  const std::vector<int> titledCards = TitledWorkCards(model);
  const bool hasItems = !model.items.empty();
  const bool hasUnused = !ItemNumbers(model, true).empty();
  // Kinds with their weights; a weight of 0 where the data do not allow it.
  const std::vector<std::pair<int, std::function<Step()>>> kinds = {
      {model.items.size() < 40 ? 4 : 0, [&] { return NewItemStep(model, random); }},
      {hasUnused ? 1 : 0, [&] { return ChangeItemStep(model, random); }},
      {hasUnused ? 1 : 0, [&] { return DeleteItemStep(model, random); }},
      {hasItems && !titledCards.empty() ? 4 : 0, [&] { return MenuCardStep(model, random, titledCards); }},
      {hasItems ? 3 : 0, [&] { return DailyCardStep(model, random); }},
      {titledCards.empty() ? 3 : 1, [&] { return CardPropertiesStep(model, random); }},
      {1, [&] { return SettingsStep(model, random); }},
      {1, [&] { return PrinterCodesStep(random); }},
      {1, [&] { return RenameGroupStep(model, random); }},
      {withBackups ? 1 : 0, [] { return BackupStep(); }},
  };
  int total = 0;
  for (const auto& kind : kinds) total += kind.first;
  // The pick is used up weight by weight. On data without items or titled cards and without
  // backups the weights are 4, 0, 0, 0, 0, 3, 1, 1, 1, 0, ten in all; a pick of 6 leaves 2 after
  // the first kind, passes the zeros and falls on the card properties. A weight of 0 is never
  // chosen, as the pick stays at least 1.
  int pick = Uniform(random, 1, total);
  for (const auto& [weight, make] : kinds) {
    // Only the chosen kind is planned, so the others draw no random numbers and cannot fail on
    // data that do not allow them.
    if (pick <= weight) return make();
    pick -= weight;
  }
  return kinds.back().second();
}

void EndNormally(Driver& driver) {
  driver.Send(kF10);
  driver.WaitText(30, 17, "│   Wollen Sie das Programm beenden ?  ║");
  driver.Send("J");
  const std::optional<ExitStatus> status = driver.Terminal().WaitExit();
  // Any other end, or no end in time, is reported like a screen that did not come, so callers need
  // to catch just one type.
  if (!status || status->code != 0) throw Stuck{"exit code 0", ScreenText(driver.Terminal())};
}

}  // namespace e2e
