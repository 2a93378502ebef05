/*
 * Checks the wording and line breaks of the notice for a terminal below 80 x 25. Expected lines
 * are written out for several sizes, and a sweep over the narrower widths checks that no line is
 * too long.
 */
#include "host_terminal/size_notice.h"

#include <gtest/gtest.h>

namespace host_terminal {
namespace {

struct NoticeCase {
  int columns;
  int rows;
  std::vector<std::wstring> lines;
};

const std::wstring kWayOn = L"Bitte das Fenster vergr\u00f6\u00dfern oder mit F10 das Programm beenden.";

TEST(SizeNoticeTest, SaysWhatIsWrongThenHowToGoOnEachBrokenOnlyWhereItDoesNotFit) {
  // Breaks fall between fixed phrases first. The opening sentence has 64 characters, so at 60
  // columns its last phrase moves down; at 40 the first two phrases, 49 together, part as well. At
  // 12 a phrase that is itself too long is cut every 12 characters, even inside a word.
  const NoticeCase cases[] = {
      {79, 25, {L"Das Terminal ist zu klein: 80 x 25 Zeichen n\u00f6tig, jetzt 79 x 25.", kWayOn}},
      {80, 24, {L"Das Terminal ist zu klein: 80 x 25 Zeichen n\u00f6tig, jetzt 80 x 24.", kWayOn}},
      {60,
       20,
       {L"Das Terminal ist zu klein: 80 x 25 Zeichen n\u00f6tig,", L"jetzt 60 x 20.",
        L"Bitte das Fenster vergr\u00f6\u00dfern oder mit F10", L"das Programm beenden."}},
      {40,
       10,
       {L"Das Terminal ist zu klein:", L"80 x 25 Zeichen n\u00f6tig, jetzt 40 x 10.",
        L"Bitte das Fenster vergr\u00f6\u00dfern", L"oder mit F10 das Programm beenden."}},
      {30,
       10,
       {L"Das Terminal ist zu klein:", L"80 x 25 Zeichen n\u00f6tig,", L"jetzt 30 x 10.",
        L"Bitte das Fenster vergr\u00f6\u00dfern", L"oder mit F10", L"das Programm beenden."}},
      {12,
       5,
       {L"Das Terminal", L" ist zu klei", L"n:", L"80 x 25 Zeic", L"hen n\u00f6tig,", L"jetzt 12 x 5", L".",
        L"Bitte das Fe", L"nster vergr\u00f6", L"\u00dfern", L"oder mit F10", L"das Programm", L" beenden."}},
  };
  for (const NoticeCase& c : cases) {
    EXPECT_EQ(SizeNoticeLines(c.columns, c.rows), c.lines) << c.columns << " x " << c.rows;
  }
}

TEST(SizeNoticeTest, NoLineIsWiderThanTheTerminal) {
  // Starts at 1, where each character needs a line of its own.
  for (int columns = 1; columns < 80; ++columns) {
    for (const std::wstring& line : SizeNoticeLines(columns, 24)) ASSERT_LE(line.size(), std::size_t(columns));
  }
}

}  // namespace
}  // namespace host_terminal
