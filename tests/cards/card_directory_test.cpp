// The card directory: its frame and pages, paging, the properties dialog
// with deletion, capacity and heading, the card choice for the line editor
// and the page printout.
#include "cards/card_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "masterdata/masterdata_test_screens.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace {

using testing_support::Cp;

using console::kEnter;
using console::kEscape;
using console::KeyCode;
using masterdata_tests::Blanks;
using masterdata_tests::ExpectRows;
using masterdata_tests::FillWithPattern;
using masterdata_tests::Pad;
using masterdata_tests::Rep;
using masterdata_tests::TakeSnapshot;
using testing_support::ProgramFixture;
using testing_support::ScriptExhausted;

// One key per CP437 byte, so an umlaut of two UTF-8 bytes becomes a single key. The cast through
// unsigned char keeps codes above 127 from turning negative where char is signed.
std::vector<KeyCode> Typed(const std::string& utf8) {
  std::vector<KeyCode> keys;
  for (const char c : Cp(utf8)) keys.push_back(static_cast<unsigned char>(c));
  return keys;
}

// Puts a common start of a dialog in front of the keys that differ from case to case.
std::vector<KeyCode> Join(std::initializer_list<std::vector<KeyCode>> parts) {
  std::vector<KeyCode> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// ---- the rows as the user sees them ---------------------------------------

const std::string kTopEdge = "┌" + Rep("─", 6) + "┬" + Rep("─", 34) + "┬" + Rep("─", 7) + "┬" + Rep("─", 8) + "┬" +
                             Rep("─", 8) + "┬" + Rep("─", 10) + "╖";
// A row is 80 cells wide: columns of 6, 34, 7, 8, 8 and 10 cells and seven edges. The constants
// and row builders here share these widths, so a changed column has to be changed in all of them.
const std::string kHeading = "│  Nr: │  Kartenüberschrift               │ Seite │ Zeilen │ Anfang │ Überschr ║";
const std::string kHeadingSeparator = "├" + Rep("─", 6) + "┼" + Rep("─", 34) + "┼" + Rep("─", 7) + "┼" + Rep("─", 8) +
                                      "┼" + Rep("─", 8) + "┼" + Rep("─", 10) + "╢";
const std::string kEmptyRow = "│      │                                  │       │        │        │          ║";
const std::string kListSeparator = "├" + Rep("─", 6) + "┴" + Rep("─", 34) + "┴" + Rep("─", 7) + "┴" + Rep("─", 8) +
                                   "┴" + Rep("─", 8) + "┴" + Rep("─", 10) + "╢";
// Shown on row 23 while the directory waits for a command. The tests read it as the sign that no
// dialog is open any more.
const std::string kKeyRow = "│  [K]arte ändern    [S]peisen ändern    [D]ruck    Blättern: (V)or (Z)zurück  ║";
const std::string kBottomEdge = "╘" + Rep("═", 78) + "╝";

// Right-aligned like the columns of the list. From 100 on the result has three characters and
// would shift the rest of a row, so the expected rows keep to values up to 99.
std::string TwoDigits(int n) { return n < 10 ? " " + std::to_string(n) : std::to_string(n); }

// The row of a card not in use: its number in the frame's empty row.
std::string FreeRow(int card) {
  return "│  " + TwoDigits(card) + "  │                                  │       │        │        │          ║";
}

// A card header written in one line, in the order title, capacity, lines used, page, start line,
// heading. The title is UTF-8 here: SetCard converts it for the tables, and UsedRow takes it as it
// is.
struct Card {
  std::string title;
  std::uint8_t lineCapacity = 0;
  std::uint8_t linesUsed = 0;
  std::uint8_t page = 0;
  std::uint8_t startLine = 0;
  bool printHeading = false;
};

// The row of a card in use, the frame's last three blanks and edge behind it.
std::string UsedRow(int card, const Card& c) {
  // The screen order is not that of the struct: the page stands before the capacity, and the lines
  // in use are not shown at all.
  return "│  " + TwoDigits(card) + "  │  " + Pad(c.title, 30) + "  │  " + TwoDigits(c.page) + "   │   " +
         TwoDigits(c.lineCapacity) + "   │   " + TwoDigits(c.startLine) + "   │  " +
         (c.printHeading ? "  ja " : " nein") + "   ║";
}

// Row 23 while a dialog asks: the prompt from column 4 and, at its column,
// the field as it stands.
std::string PromptRow(const std::string& prompt, int fieldColumn = 0, const std::string& field = "") {
  // The field column counts from the screen's left edge and the prompt starts in column 4. For a
  // field at 44 the prompt is padded to 40 cells and the field's text follows.
  const std::string text = fieldColumn == 0 ? prompt : Pad(prompt, fieldColumn - 4) + field;
  return "│  " + Pad(text, 76) + "║";
}

const std::string kCardQuestion = "Welchen Kartentext wollen Sie ändern:";
const std::string kLinesQuestion = "Welche Speisekarte wollen Sie ändern ?";
// The number field opens with 0, so these rows also show that an earlier entry has been cleared.
const std::string kCardQuestionRow = PromptRow(kCardQuestion, 44, " 0");
const std::string kLinesQuestionRow = PromptRow(kLinesQuestion, 44, " 0");

// ---- the fixture ----------------------------------------------------------

class CardDirectory : public ::testing::Test {
 protected:
  // Sets the header in memory and leaves the card's record of entries alone; tests that delete a
  // card call WriteEntries as well.
  void SetCard(int card, const Card& c) {
    store::CardHeader& header = f.context.tables().cards[card];
    header.title = Cp(c.title);
    header.lineCapacity = c.lineCapacity;
    header.linesUsed = c.linesUsed;
    header.page = c.page;
    header.startLine = c.startLine;
    header.printHeading = c.printHeading;
  }
  // The card's record with entryCount entries; a count above 30 is what a
  // damaged record file may hold.
  void WriteEntries(int card, std::uint8_t entryCount) {
    store::CardContent& content = f.context.tables().cardContentBuffer;
    content = {};
    content.entryCount = entryCount;
    // Bounded by both limits: with a damaged count of 200 the loop stops at the end of the slot
    // array, while the count itself is written as given.
    for (int k = 1; k <= store::kCardEntries && k <= entryCount; ++k) content.itemSlot[k] = 1;
    // The write takes the shared buffer to the position chosen by the seek, so the buffer is
    // filled and the card sought before it.
    f.context.data.SeekCardContent(card);
    f.context.data.WriteCardContent();
  }
  void Keys(const std::vector<KeyCode>& keys) {
    for (const KeyCode key : keys) f.pc.Keys({key});
  }
  // The exception freezes the program where it asked for one key too many. Screen and tables are
  // then as the user would find them at that wait, and the tests examine just that state.
  void RunUntilScriptEnds() { EXPECT_THROW(cards::RunCardDirectory(f.context), ScriptExhausted); }
  const store::CardHeader& Header(int card) { return f.context.tables().cards[card]; }
  // The card number shown on row 7: the first card of the page shown.
  std::string FirstListedCard() { return f.pc.Text(4, 7, 2); }

  // Holds the tables, the data files and the scripted machine, and is made anew for each test.
  ProgramFixture f;
};

// ---- frame and pages ------------------------------------------------------

TEST_F(CardDirectory, OpensWithTheFrameTheKeyRowAndPageOneOfFreeCards) {
  // Read before the run, because the directory draws from row 4 downwards and must leave this row
  // as it was.
  const std::string row3 = f.pc.Row(3);
  RunUntilScriptEnds();
  std::vector<std::string> rows = {kTopEdge, kHeading, kHeadingSeparator};
  // Fifteen cards to a page, on rows 7 to 21: on page one, card n stands on row n + 6.
  for (int card = 1; card <= 15; ++card) rows.push_back(FreeRow(card));
  rows.insert(rows.end(), {kListSeparator, kKeyRow, kBottomEdge});
  ExpectRows(f.pc, 4, rows);
  EXPECT_EQ(f.pc.Row(3), row3);  // the title box of the main menu stays
}

TEST_F(CardDirectory, TheFrameAloneHasEmptyListRows) {
  // The pattern covers the screen first, so a cell the frame fails to draw shows up as a
  // difference.
  FillWithPattern(f.context);
  cards::DrawCardDirectoryFrame(f.context);
  std::vector<std::string> rows = {kTopEdge, kHeading, kHeadingSeparator};
  for (int row = 7; row <= 21; ++row) rows.push_back(kEmptyRow);
  rows.insert(rows.end(), {kListSeparator, kKeyRow, kBottomEdge});
  ExpectRows(f.pc, 4, rows);
}

TEST_F(CardDirectory, CardsInUseShowTheirColumnsAndLeaveTheFrameEdgeAlone) {
  SetCard(3, {"Vorspeisen", 34, 12, 2, 5, true});
  SetCard(12, {"Hauptgerichte vom Holzkohlengr", 9, 0, 11, 40, false});  // a full 30 characters
  FillWithPattern(f.context);
  // Taken after the pattern is laid, to tell cells that were left alone from cells drawn again.
  const auto before = TakeSnapshot(f.pc);
  cards::DrawCardDirectoryPage(f.context, 1);

  EXPECT_EQ(f.pc.Row(7), FreeRow(1));
  // Compared up to column 76 only. A card in use is written that far, and the loop below checks
  // that columns 77 to 80 still hold the pattern.
  EXPECT_EQ(f.pc.Text(1, 9, 76), "│   3  │  Vorspeisen                      │   2   │   34   │    5   │    ja ");
  EXPECT_EQ(f.pc.Text(1, 18, 76), "│  12  │  Hauptgerichte vom Holzkohlengr  │  11   │    9   │   40   │   nein");
  for (const int row : {9, 18}) {
    for (int column = 77; column <= 80; ++column) {
      // Screen positions count from 1, the snapshot's arrays from 0.
      EXPECT_EQ(f.pc.machine.video.CharAt(column, row), before.chars[column - 1][row - 1]) << column << "," << row;
    }
  }
  // The row of a free card is compared over its full width, unlike that of a card in use.
  EXPECT_EQ(f.pc.Row(21), FreeRow(15));
}

TEST_F(CardDirectory, PageSevenListsCards91To99AndSixEmptyRows) {
  // Page 6 begins with card 76, so card 88 stands on row 7 + 12 = 19, which is an empty row on
  // page 7.
  SetCard(88, {"Weine", 20, 0, 3, 1, false});  // on page 6, row 19: must be overwritten
  SetCard(91, {"Desserts", 30, 2, 4, 1, true});
  SetCard(99, {"Kaffee", 15, 0, 4, 31, false});
  // Six steps from page 1 lead to page 7, whose first card is 6 * 15 + 1 = 91. Card 99 follows on
  // row 15, leaving rows 16 to 21 empty.
  Keys({'V', 'V', 'V', 'V', 'V', 'V'});
  RunUntilScriptEnds();
  std::vector<std::string> rows = {UsedRow(91, {"Desserts", 30, 2, 4, 1, true})};
  for (int card = 92; card <= 98; ++card) rows.push_back(FreeRow(card));
  rows.push_back(UsedRow(99, {"Kaffee", 15, 0, 4, 31, false}));
  for (int row = 16; row <= 21; ++row) rows.push_back(kEmptyRow);
  ExpectRows(f.pc, 7, rows);
  EXPECT_EQ(f.pc.Row(23), kKeyRow);
}

// The first card tells the page: 1, 16 and so on up to 91, with a blank in front of a single
// digit.
struct PagingCase {
  const char* name;
  std::vector<KeyCode> keys;
  const char* firstListedCard;
};

class CardDirectoryPaging : public CardDirectory, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(CardDirectoryPaging, ShowsThePageTheKeysLeadTo) {
  Keys(GetParam().keys);
  RunUntilScriptEnds();
  EXPECT_EQ(FirstListedCard(), GetParam().firstListedCard);
  EXPECT_EQ(f.pc.Row(23), kKeyRow);
  EXPECT_EQ(f.pc.BeepCount(), 0);
}

// Both ends hold: eight steps forward stay on page 7. After seven, one step back shows 76, so the
// surplus step was not counted. Paging takes both cases of its letters, but K, S and D in upper
// case do nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, CardDirectoryPaging,
    ::testing::Values(PagingCase{"lowerV", {'v'}, "16"}, PagingCase{"upperV", {'V'}, "16"},
                      PagingCase{"lowerZ", {'v', 'v', 'z'}, "16"}, PagingCase{"upperZ", {'V', 'Z'}, " 1"},
                      PagingCase{"backOnPageOne", {'z', 'Z'}, " 1"},
                      PagingCase{"forwardOnPageSeven", {'V', 'v', 'V', 'v', 'V', 'v', 'V', 'v'}, "91"},
                      PagingCase{"backFromSeven", {'V', 'V', 'V', 'V', 'V', 'V', 'V', 'z'}, "76"},
                      PagingCase{"upperCaseCommands", {'v', 'K', 'S', 'D'}, "16"},
                      PagingCase{"otherKeys", {'x', console::kF5, 'e', ' '}, " 1"}),
    [](const auto& info) { return info.param.name; });

class CardDirectoryLeave : public CardDirectory, public ::testing::WithParamInterface<KeyCode> {};

TEST_P(CardDirectoryLeave, EndsWithLastKeyZeroAndTheMainMenuDrawn) {
  // Set to something other than 0, so that the check below proves the directory clears it on
  // leaving.
  f.context.lastKey = console::kF5;
  Keys({'v', GetParam()});
  // Called directly, since leaving returns to the caller. An exception for a missing key would
  // fail the test.
  cards::RunCardDirectory(f.context);
  EXPECT_EQ(f.context.lastKey, 0);
  // The main menu is drawn by the directory itself before it returns; the test calls nothing else
  // that could draw it.
  EXPECT_EQ(f.pc.Text(1, 5, 57), "│  P R O G R A M M A U S W A H L  -  H A U P T M E N Ü  ║");
  EXPECT_EQ(f.pc.Text(1, 11, 24), "│  < F5 >   Speisekarten");
  EXPECT_EQ(f.pc.Row(23), Blanks(80));
}

INSTANTIATE_TEST_SUITE_P(LeavingKeys, CardDirectoryLeave, ::testing::Values(kEscape, kEnter),
                         [](const auto& info) { return info.param == kEscape ? "Escape" : "Enter"; });

// ---- the dialogs' prompts -------------------------------------------------

struct PromptCase {
  // One moment of a dialog: the keys that lead there, the text of row 23 and the place of the
  // field being edited.
  const char* name;
  std::vector<KeyCode> keys;  // the dialog then waits for the next key
  std::string row23;
  int fieldColumn;  // 0: no field is being edited
  int fieldWidth;
};

class CardDirectoryPrompts : public CardDirectory, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(CardDirectoryPrompts, StandOnRow23WithTheirField) {
  // Needed by the case that opens a card in use and expects its title in the field.
  SetCard(3, {"Vorspeisen", 34, 12, 2, 5, true});
  Keys(GetParam().keys);
  RunUntilScriptEnds();
  EXPECT_EQ(f.pc.Row(23), GetParam().row23);
  if (GetParam().fieldColumn != 0) {
    // Checks the field's first and last cell and the neighbour on either side. For column 44 and
    // width 2 those are 44 and 45 inside, 43 and 46 outside, so a field one cell too wide or too
    // narrow is caught.
    EXPECT_EQ(f.pc.Attr(GetParam().fieldColumn - 1, 23), 0x07);
    EXPECT_EQ(f.pc.Attr(GetParam().fieldColumn, 23), 0x70);
    EXPECT_EQ(f.pc.Attr(GetParam().fieldColumn + GetParam().fieldWidth - 1, 23), 0x70);
    EXPECT_EQ(f.pc.Attr(GetParam().fieldColumn + GetParam().fieldWidth, 23), 0x07);
  }
}

// Opens the free card 5 and gives it a title, which brings the dialog to the capacity question.
// The later questions are reached by adding keys to this.
const std::vector<KeyCode> kNewCard5 = Join({{'k', '5', kEnter}, Typed("Suppen"), {kEnter}});

// The cases go one question further at a time: title, capacity, page, start line, heading. Card 99
// is accepted while page 3 is shown, so the number need not be on the visible page. The last
// question waits for J or N, and even Enter and Escape do not end it.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, CardDirectoryPrompts,
    ::testing::Values(
        PromptCase{"cardNumber", {'k'}, kCardQuestionRow, 44, 2},
        PromptCase{"newTitle", {'k', '5', kEnter}, PromptRow("Neue Bezeichnung:"), 22, 30},
        PromptCase{"titleOfACardInUse", {'k', '3', kEnter}, PromptRow("Neue Bezeichnung:", 22, "Vorspeisen"), 22, 30},
        PromptCase{"cardOfAnotherPage", {'V', 'V', 'k', '9', '9', kEnter}, PromptRow("Neue Bezeichnung:"), 22, 30},
        PromptCase{"capacity", kNewCard5, PromptRow("Wieviel Zeilen haben auf der Karte Platz:", 47, " 0"), 47, 2},
        PromptCase{"page", Join({kNewCard5, {'2', '0', kEnter}}),
                   PromptRow("Auf welche Kartenseite soll gedruckt werden:", 50, " 0"), 50, 2},
        PromptCase{"startLine", Join({kNewCard5, {'2', '0', kEnter, '1', kEnter}}),
                   PromptRow("Ab der wievielten Zeile von oben soll gedruckt werden:", 60, " 0"), 60, 2},
        PromptCase{"heading", Join({kNewCard5, {'2', '0', kEnter, '1', kEnter, '3', kEnter}}),
                   PromptRow("Soll auf der Karte die Überschrift gedruckt werden (J/N) ?"), 0, 0},
        PromptCase{"headingIgnoresOtherKeys",
                   Join({kNewCard5, {'2', '0', kEnter, '1', kEnter, '3', kEnter, 'x', 'Y', kEnter, kEscape}}),
                   PromptRow("Soll auf der Karte die Überschrift gedruckt werden (J/N) ?"), 0, 0},
        PromptCase{"menuCardChoice", {'s'}, kLinesQuestionRow, 44, 2}),
    [](const auto& info) { return info.param.name; });

// ---- the properties dialog ------------------------------------------------

TEST_F(CardDirectory, ANewCardGetsItsPropertiesAndTheNumberIsAskedAgain) {
  Keys(Join({kNewCard5, {'2', '0', kEnter, '1', kEnter, '3', kEnter, 'j'}}));
  RunUntilScriptEnds();
  const store::CardHeader& card = Header(5);
  EXPECT_EQ(card.title.View(), "Suppen");
  EXPECT_EQ(card.lineCapacity, 20);
  EXPECT_EQ(card.page, 1);
  EXPECT_EQ(card.startLine, 3);
  EXPECT_TRUE(card.printHeading);
  // No line was entered on the card: the two in use are those of the heading just switched on.
  EXPECT_EQ(card.linesUsed, 2);
  // The list is brought up to date behind the dialog, which goes straight on to the next card
  // number.
  EXPECT_EQ(f.pc.Row(11), UsedRow(5, {"Suppen", 20, 2, 1, 3, true}));
  EXPECT_EQ(f.pc.Row(23), kCardQuestionRow);
  EXPECT_EQ(f.pc.Row(24), kBottomEdge);
}

TEST_F(CardDirectory, TheTitleEditorShowsTheDeletionNoteOnTheBottomEdge) {
  Keys({'k', '5', kEnter});
  RunUntilScriptEnds();
  // The note takes 25 cells of the edge, between 21 and 32 cells of the double line, so the row
  // keeps its width of 80.
  EXPECT_EQ(f.pc.Row(24), "╘" + Rep("═", 21) + "╡ [ESC] = Karte löschen ╞" + Rep("═", 32) + "╝");
}

TEST_F(CardDirectory, EmptyingTheTitleOfACardWithoutEntriesDeletesIt) {
  // Six lines are in use according to the header, yet the card can be deleted: what counts is the
  // number of entries in its record, which is 0.
  SetCard(6, {"Alt", 20, 6, 1, 1, true});
  WriteEntries(6, 0);
  // Escape empties the title field and Enter accepts the empty title, which is the request to
  // delete.
  Keys({'k', '6', kEnter, kEscape, kEnter});
  RunUntilScriptEnds();
  // The whole header is back at its defaults, not just the title; page, capacity and heading must
  // not linger for the next use of the number.
  EXPECT_EQ(Header(6), store::CardHeader{});
  EXPECT_EQ(f.pc.Row(12), FreeRow(6));
  EXPECT_EQ(f.pc.Row(23), kCardQuestionRow);
  EXPECT_EQ(f.pc.Row(24), kBottomEdge);
  EXPECT_EQ(f.pc.BeepCount(), 0);
}

TEST_F(CardDirectory, AFreeCardLeftWithoutATitleChangesNothing) {
  SetCard(3, {"Vorspeisen", 34, 12, 2, 5, true});
  SetCard(9, {"Wild", 14, 12, 1, 1, false});
  // A copy of all headers, so that a change to a neighbouring card would be noticed as well.
  const auto before = f.context.tables().cards;
  // The title of a free card is empty from the start. Enter alone leaves it so, and the dialog
  // asks for the next number without a message.
  Keys({'k', '8', kEnter, kEnter});
  RunUntilScriptEnds();
  EXPECT_TRUE(f.context.tables().cards == before);
  EXPECT_EQ(f.pc.Row(14), FreeRow(8));
  EXPECT_EQ(f.pc.Row(23), kCardQuestionRow);
  EXPECT_EQ(f.pc.BeepCount(), 0);
}

const Card kFisch = {"Fisch", 20, 8, 2, 4, false};

TEST_F(CardDirectory, ACardWithEntriesIsNotDeletedAndTheMessageWaits) {
  SetCard(7, kFisch);
  WriteEntries(7, 3);
  // No key follows the last Enter, so the message is still on the screen when the test looks.
  Keys({'k', '7', kEnter, kEscape, kEnter});
  RunUntilScriptEnds();
  EXPECT_EQ(f.pc.Row(23), PromptRow("Karte kann nicht gelöscht werden ! Noch Speisen gespeichert !"));
  EXPECT_EQ(f.pc.BeepCount(), 1);
  // The field was emptied, but the stored title must not follow it until the deletion is allowed.
  EXPECT_EQ(Header(7).title.View(), "Fisch");
}

// The cases vary the number of entries in the record and the key that answers the message.
struct RefusedDeletionCase {
  const char* name;
  std::uint8_t entryCount;
  KeyCode dismissingKey;
};

class CardDirectoryRefusedDeletion : public CardDirectory, public ::testing::WithParamInterface<RefusedDeletionCase> {};

// The dialog ends with the message; the key that dismissed it acts neither
// on the dialog nor on the directory, which goes on with its own keys.
TEST_P(CardDirectoryRefusedDeletion, LeavesTheCardAndConsumesTheDismissingKey) {
  SetCard(7, kFisch);
  WriteEntries(7, GetParam().entryCount);
  const store::CardHeader before = Header(7);
  // The key after the second Enter dismisses the message, and 'v' then pages on. If a dismissing
  // 'k' were acted upon as well, the properties dialog would open and take the 'v'.
  Keys({'k', '7', kEnter, kEscape, kEnter, GetParam().dismissingKey, 'v'});
  RunUntilScriptEnds();
  EXPECT_EQ(Header(7), before);
  // Card 16 at the top proves that 'v' reached the directory.
  EXPECT_EQ(FirstListedCard(), "16");
  EXPECT_EQ(f.pc.Row(23), kKeyRow);
  EXPECT_EQ(f.pc.Row(24), kBottomEdge);
  EXPECT_EQ(f.context.lastKey, 0);
  EXPECT_EQ(f.pc.BeepCount(), 1);
}

// The cases above page away from the card; here page one stays, so its row can be compared with
// the untouched properties.
TEST_F(CardDirectory, AfterARefusedDeletionTheDirectoryShowsTheCardAsItWas) {
  SetCard(7, kFisch);
  WriteEntries(7, 3);
  Keys({'k', '7', kEnter, kEscape, kEnter, kEnter});
  RunUntilScriptEnds();
  EXPECT_EQ(f.pc.Row(13), UsedRow(7, kFisch));
  EXPECT_EQ(f.pc.Row(23), kKeyRow);
}

// One entry is enough to refuse, 30 fill the record, and a damaged count of 200 is refused in the
// same way.
INSTANTIATE_TEST_SUITE_P(Deletion, CardDirectoryRefusedDeletion,
                         ::testing::Values(RefusedDeletionCase{"enter", 3, kEnter},
                                           RefusedDeletionCase{"escape", 1, kEscape},
                                           RefusedDeletionCase{"commandKey", 30, 'k'},
                                           RefusedDeletionCase{"damagedCount", 200, kEnter}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CardDirectory, ACapacityBelowTheLinesInUseShowsTheMessageOverTheBottomEdge) {
  SetCard(9, {"Wild", 14, 12, 1, 1, false});
  // The first Enter takes the card number, the second keeps the title, and 11 is then offered for
  // a card with 12 lines in use.
  Keys({'k', '9', kEnter, kEnter, '1', '1', kEnter});
  RunUntilScriptEnds();
  EXPECT_EQ(f.pc.Row(24), "╘═══╡ Es sind mehr Zeilen in der Karte gepeichert als Sie erlauben wollen! ╞═══╝");
  // The refused value stays in its field while the message waits.
  EXPECT_EQ(f.pc.Row(23), PromptRow("Wieviel Zeilen haben auf der Karte Platz:", 47, "11"));
  EXPECT_EQ(f.pc.BeepCount(), 1);
  // The stored capacity is still the old one: a refused value does not reach the header.
  EXPECT_EQ(Header(9).lineCapacity, 14);
}

// The beeps count the refusals, one for each message shown.
struct CapacityCase {
  const char* name;
  std::uint8_t linesUsed;
  std::vector<KeyCode> capacityKeys;  // up to the Enter that is accepted
  std::uint8_t capacity;
  int beeps;
};

class CardDirectoryCapacity : public CardDirectory, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(CardDirectoryCapacity, IsNeverBelowTheLinesInUse) {
  SetCard(9, {"Wild", 14, GetParam().linesUsed, 1, 1, false});
  // After the capacity the two Enters keep page and start line, and 'n' leaves the heading off, so
  // the lines in use cannot change on the way. In the first case 11 is refused, the 5 dismisses
  // the message, and 12 is taken; had the field seen the 5, the result would differ.
  Keys(Join({{'k', '9', kEnter, kEnter}, GetParam().capacityKeys, {kEnter, kEnter, 'n'}}));
  RunUntilScriptEnds();
  EXPECT_EQ(Header(9).lineCapacity, GetParam().capacity);
  // Holds even for the damaged value 200: the dialog accepts 99 and does not correct the count.
  EXPECT_EQ(Header(9).linesUsed, GetParam().linesUsed);
  EXPECT_EQ(f.pc.BeepCount(), GetParam().beeps);
  EXPECT_EQ(f.pc.Row(24), kBottomEdge);
  EXPECT_EQ(f.pc.Row(23), kCardQuestionRow);
}

// A refused value is followed by the key that dismisses the message, which
// the capacity field never sees.
INSTANTIATE_TEST_SUITE_P(
    Capacity, CardDirectoryCapacity,
    ::testing::Values(CapacityCase{"elevenRefusedTwelveTaken", 12, {'1', '1', kEnter, '5', '1', '2', kEnter}, 12, 1},
                      CapacityCase{"equalToTheLinesInUse", 12, {'1', '2', kEnter}, 12, 0},
                      CapacityCase{"filledToTheLastLine", 13, {'1', '2', kEnter, kEnter, '1', '3', kEnter}, 13, 1},
                      CapacityCase{"refusedTwice", 12, {'9', kEnter, 'x', kEnter, kEscape, '2', '0', kEnter}, 20, 2},
                      CapacityCase{"zeroOnAnEmptyCard", 0, {kEscape, kEnter}, 0, 0},
                      CapacityCase{"keptByEnter", 12, {kEnter}, 14, 0},
                      // More lines in use than two digits can give: 99 is enough.
                      CapacityCase{"filledAtNinetyNine", 100, {'9', '8', kEnter, 'x', '9', '9', kEnter}, 99, 1},
                      CapacityCase{"damagedLinesUsed", 200, {'9', '9', kEnter}, 99, 0}),
    [](const auto& info) { return info.param.name; });

// Neither value is checked against the other or against the capacity: 0 and 99 are both stored,
// without a message.
TEST_F(CardDirectory, PageAndStartLineTakeAnyTwoDigitValue) {
  SetCard(9, {"Wild", 14, 12, 1, 1, false});
  SetCard(10, {"Salate", 20, 4, 0, 0, false});
  Keys({'k', '9', kEnter, kEnter, kEnter, '0', kEnter, '9', '9', kEnter, 'n'});
  // Goes on in the same dialog, which asks for the next card after the heading answer. The two
  // extremes are now swapped between page and start line.
  Keys({'1', '0', kEnter, kEnter, kEnter, '9', '9', kEnter, '0', kEnter, 'N'});
  RunUntilScriptEnds();
  EXPECT_EQ(Header(9).page, 0);
  EXPECT_EQ(Header(9).startLine, 99);
  EXPECT_EQ(Header(10).page, 99);
  EXPECT_EQ(Header(10).startLine, 0);
  EXPECT_EQ(f.pc.BeepCount(), 0);
}

// A heading takes two lines of the card, so the lines in use after the answer follow from those
// before it and from whether the state changed.
struct HeadingCase {
  const char* name;
  bool headingBefore;
  std::uint8_t lineCapacity;
  std::uint8_t linesUsed;
  KeyCode answer;
  bool headingAfter;
  std::uint8_t linesUsedAfter;
  int beeps;
};

class CardDirectoryHeading : public CardDirectory, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(CardDirectoryHeading, TheAnswerSwitchesItOnlyWhenItDiffers) {
  const HeadingCase& c = GetParam();
  SetCard(10, {"Salate", c.lineCapacity, c.linesUsed, 1, 1, c.headingBefore});
  // Title, capacity, page and start line kept; a key for the message.
  Keys({'k', '1', '0', kEnter, kEnter, kEnter, kEnter, kEnter, c.answer, 'x'});
  RunUntilScriptEnds();
  EXPECT_EQ(Header(10).printHeading, c.headingAfter);
  EXPECT_EQ(Header(10).linesUsed, c.linesUsedAfter);
  EXPECT_EQ(Header(10).lineCapacity, c.lineCapacity);
  EXPECT_EQ(f.pc.BeepCount(), c.beeps);
  // Where no message appears, the 'x' arrives at the number field, which ignores it and still
  // shows 0.
  EXPECT_EQ(f.pc.Row(23), kCardQuestionRow);
  EXPECT_EQ(f.pc.Row(16), UsedRow(10, {"Salate", c.lineCapacity, c.linesUsedAfter, 1, 1, c.headingAfter}));
}

// Switching off turns 6 lines into 4 and switching on turns 4 into 6, while repeating the present
// state leaves the count alone. With 8 of 10 lines used the heading just fits; with 9 it is
// refused with a beep and stays off.
INSTANTIATE_TEST_SUITE_P(Heading, CardDirectoryHeading,
                         ::testing::Values(HeadingCase{"onAnsweredJ", true, 20, 6, 'J', true, 6, 0},
                                           HeadingCase{"onAnsweredN", true, 20, 6, 'N', false, 4, 0},
                                           HeadingCase{"onAnsweredLowerN", true, 20, 6, 'n', false, 4, 0},
                                           HeadingCase{"offAnsweredLowerJ", false, 20, 4, 'j', true, 6, 0},
                                           HeadingCase{"offAnsweredN", false, 20, 4, 'N', false, 4, 0},
                                           HeadingCase{"twoLinesFree", false, 10, 8, 'J', true, 10, 0},
                                           HeadingCase{"oneLineFree", false, 10, 9, 'J', false, 9, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CardDirectory, AHeadingWithoutFreeLinesShowsTheHeadingMessage) {
  SetCard(10, {"Salate", 10, 9, 1, 1, false});
  // Without a key to dismiss it the message remains on row 23, where the refused case in the table
  // above has already moved on.
  Keys({'k', '1', '0', kEnter, kEnter, kEnter, kEnter, kEnter, 'J'});
  RunUntilScriptEnds();
  EXPECT_EQ(f.pc.Row(23), PromptRow("Für die Überschrift sind keine Zeilen mehr frei !" + Blanks(18) + "<TASTE>"));
  EXPECT_EQ(f.pc.BeepCount(), 1);
}

// ---- leaving the number fields --------------------------------------------

class CardDirectoryNumberEscape : public CardDirectory, public ::testing::WithParamInterface<KeyCode> {};

// ESC gives 0 and Enter takes it: the dialog ends, nothing was opened, and
// the directory acts on its keys again.
TEST_P(CardDirectoryNumberEscape, GivesZeroAndEnterEndsTheDialog) {
  // Card 5 is in use, so if the typed 5 survived the Escape, the dialog would open that card
  // instead of ending.
  SetCard(5, {"Suppen", 20, 2, 1, 3, true});
  const auto before = f.context.tables().cards;
  // The first key opens the dialog under test; the closing 'v' shows by its effect who receives
  // keys afterwards.
  Keys({GetParam(), '5', kEscape, kEnter, 'v'});
  RunUntilScriptEnds();
  EXPECT_EQ(FirstListedCard(), "16");
  EXPECT_EQ(f.pc.Row(23), kKeyRow);
  EXPECT_EQ(f.pc.Row(5), kHeading);
  EXPECT_TRUE(f.context.tables().cards == before);
  EXPECT_EQ(f.context.lastKey, 0);
}

// The two dialogs share this way out, so the same keys are run through both.
INSTANTIATE_TEST_SUITE_P(Dialogs, CardDirectoryNumberEscape, ::testing::Values(KeyCode{'k'}, KeyCode{'s'}),
                         [](const auto& info) { return info.param == 'k' ? "properties" : "menuCard"; });

// ---- the card choice and the line editor ----------------------------------

TEST_F(CardDirectory, ACardNotInUseIsAskedForAgainWithoutAMessage) {
  // Card 4 has no title and therefore counts as not in use. The field returns to 0 and the list
  // stays on the screen.
  Keys({'s', '4', kEnter});
  RunUntilScriptEnds();
  EXPECT_EQ(f.pc.Row(23), kLinesQuestionRow);
  EXPECT_EQ(f.pc.Row(5), kHeading);
  EXPECT_EQ(f.pc.BeepCount(), 0);
}

TEST_F(CardDirectory, ACardInUseOpensTheLineEditor) {
  SetCard(3, {"Vorspeisen", 34, 0, 2, 5, false});
  Keys({'s', '3', kEnter});
  RunUntilScriptEnds();
  // The line editor's own key row is the proof that it was opened; nothing is entered in it here.
  EXPECT_EQ(f.pc.Row(23), "│   [E]infügen     [L]öschen          Seite [1]/[2]          [Enter] zurück    ║");
}

TEST_F(CardDirectory, AfterTheLineEditorPageOneIsShownWhileTheCardIsAskedAgain) {
  SetCard(3, {"Vorspeisen", 34, 0, 2, 5, false});
  SetCard(20, {"Getränke", 40, 0, 3, 1, false});
  // The first Enter opens card 3 and the second leaves the line editor. The directory was on page
  // 2 before, so the rows below show that the list is drawn from page one for the next question.
  Keys({'V', 's', '3', kEnter, kEnter});
  RunUntilScriptEnds();
  std::vector<std::string> rows = {kTopEdge,   kHeading,   kHeadingSeparator,
                                   FreeRow(1), FreeRow(2), UsedRow(3, {"Vorspeisen", 34, 0, 2, 5, false})};
  for (int card = 4; card <= 15; ++card) rows.push_back(FreeRow(card));
  // Row 23 holds the question instead of the key row: the choice of a card goes on until 0 is
  // given.
  rows.insert(rows.end(), {kListSeparator, kLinesQuestionRow, kBottomEdge});
  ExpectRows(f.pc, 4, rows);
  EXPECT_EQ(f.context.lastKey, 0);
}

TEST_F(CardDirectory, LeavingTheCardChoiceTheDirectoryShowsItsOwnPageAgain) {
  SetCard(3, {"Vorspeisen", 34, 0, 2, 5, false});
  SetCard(20, {"Getränke", 40, 0, 3, 1, false});
  // The same way as in the test before, then 0 and Enter to end the choice. The directory has kept
  // its own page 2 in the meantime.
  Keys({'V', 's', '3', kEnter, kEnter, '0', kEnter});
  RunUntilScriptEnds();
  EXPECT_EQ(FirstListedCard(), "16");
  // Page 2 begins with card 16 on row 7, so card 20 stands on row 11.
  EXPECT_EQ(f.pc.Row(11), UsedRow(20, {"Getränke", 40, 0, 3, 1, false}));
  EXPECT_EQ(f.pc.Row(23), kKeyRow);
}

// ---- the page printout ----------------------------------------------------

TEST_F(CardDirectory, LowerDAsksThePageToPrint) {
  Keys({'d'});
  RunUntilScriptEnds();
  // The question is 33 characters long and starts in column 4, like the prompts of the other
  // dialogs; the rest of the row is not compared.
  EXPECT_EQ(f.pc.Text(4, 23, 33), "Welche Seite wollen Sie drucken ?");
}

TEST_F(CardDirectory, PageZeroPrintsNothingAndTheDirectoryGoesOn) {
  SetCard(3, {"Vorspeisen", 34, 0, 2, 5, false});
  // Enter takes the page field as it opens, which counts as page 0; 'v' then goes to the
  // directory.
  Keys({'d', kEnter, 'v'});
  RunUntilScriptEnds();
  EXPECT_EQ(FirstListedCard(), "16");
  EXPECT_EQ(f.pc.Row(23), kKeyRow);
  EXPECT_EQ(f.pc.Printed(), "");
  EXPECT_EQ(f.pc.BeepCount(), 0);
}

}  // namespace
