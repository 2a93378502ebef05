#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "host_printers/pdf/printed_page.h"

namespace host_printers::pdf {

// What a 9-pin or 24-pin ESC/P printer makes of the bytes, as pages of
// characters (CP437 text) at their places in their styles. The bytes may
// come in pieces of any size, a sequence split anywhere; a page goes to the
// sink as soon as it is complete, so that a long spool file never has to be
// held whole.
//
// Carried out: CR, LF (back to the line's start as well, as on every ESC/P
// printer; VT as LF), FF, BS (one character back), HT (to the
// next multiple of 8 pica columns, not past the line's end), SI / DC2
// condensed on/off, ESC E / ESC F bold, ESC 4 / ESC 5 italic, ESC - n
// underline, ESC W n double width, ESC w n double height, ESC SP n extra
// space after each character. Every other ESC/P sequence is passed over
// with its arguments and data (bit images, ESC ( with its length, the tab
// lists up to NUL, user-defined characters in the 24-pin layout); ESC with
// a byte no printer knows is dropped together with that byte, and so are
// the other control bytes (NUL, BEL, DC1, DC3, CAN, DEL ...).
// Each interpreter begins with the printer's power-on state: pica, no style.
// A character that would pass the right end of the line goes to the start
// of the next; a line feed past the last line continues on a new page.
class EscpInterpreter {
 public:
  using PageSink = std::function<void(PrintedPage&&)>;

  explicit EscpInterpreter(PageSink sink);

  void Feed(std::string_view bytes);
  // Hands over the last page when something was printed on it; a sheet
  // ended by a form feed was handed over by the form feed, blank or not.
  void Finish();

 private:
  enum class State : std::uint8_t { kText, kCommand, kArguments, kSkipCount, kSkipToNul, kCharacterHeader };

  void Text(std::uint8_t byte);
  void Control(std::uint8_t byte);
  void BeginCommand(std::uint8_t byte);
  void Argument(std::uint8_t byte);
  void ArgumentsComplete();
  void CharacterHeader(std::uint8_t byte);
  void SkipData(std::size_t count);
  void NextAfterData();
  void Apply(std::uint8_t argument);

  void Print(char32_t codePoint);
  void CarriageReturn() { x_ = 0; }
  void LineFeed();
  void FormFeed();
  void Backspace();
  void Tab();
  int CellWidth() const;
  void EndPage();

  PageSink sink_;
  PrintedPage page_;
  int x_ = 0;
  int line_ = 0;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool condensed_ = false;
  bool doubleWidth_ = false;
  bool doubleHeight_ = false;
  int extraSpace_ = 0;

  State state_ = State::kText;
  std::uint8_t command_ = 0;  // the byte after ESC
  std::array<std::uint8_t, 4> arguments_{};
  std::size_t argumentCount_ = 0;
  std::size_t argumentsWanted_ = 0;
  std::size_t skipLeft_ = 0;
  int userCharactersLeft_ = 0;
};

}  // namespace host_printers::pdf
