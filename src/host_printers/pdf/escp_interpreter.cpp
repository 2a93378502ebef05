#include "host_printers/pdf/escp_interpreter.h"

#include <algorithm>
#include <utility>

#include "base/cp437.h"

namespace host_printers::pdf {

namespace {

constexpr std::uint8_t kEscape = 27;
constexpr int kTabColumns = 8;

// What follows the command byte after ESC: its arguments, then data.
enum class Data : std::uint8_t {
  kNone,
  kColumns,      // ESC K/L/Y/Z nL nH: one byte a column
  kGraphics,     // ESC * m nL nH: 1, 3 or 6 bytes a column by m
  kNineDot,      // ESC ^ m nL nH: 2 bytes a column
  kLength,       // ESC ( c nL nH: nL + 256 nH bytes
  kUpToNul,      // ESC D, ESC B, ESC b m: a list ended by NUL
  kPageLength,   // ESC C n in lines, ESC C 0 n in inches
  kUserDefined,  // ESC & 0 n m: per character a0 a1 a2 and 3 * a1 bytes
};

enum class Effect : std::uint8_t {
  kNone,
  kBoldOn,
  kBoldOff,
  kItalicOn,
  kItalicOff,
  kUnderline,
  kDoubleWidth,
  kDoubleHeight,
  kExtraSpace,
};

struct Command {
  bool known = false;
  std::uint8_t arguments = 0;
  Data data = Data::kNone;
  Effect effect = Effect::kNone;
};

struct CommandEntry {
  char byte;
  std::uint8_t arguments;
  Data data = Data::kNone;
  Effect effect = Effect::kNone;
};

// The ESC sequences of the 9-pin and 24-pin printers by the byte after ESC.
constexpr CommandEntry kCommandEntries[] = {
    {' ', 1, Data::kNone, Effect::kExtraSpace},    // extra space after each character
    {'!', 1},                                      // master select
    {'#', 0},                                      // MSB as sent
    {'$', 2},                                      // absolute position
    {'%', 1},                                      // user-defined set
    {'&', 3, Data::kUserDefined},                  // define user characters
    {'(', 3, Data::kLength},                       // the extended commands
    {'*', 3, Data::kGraphics},                     // bit image
    {'+', 1},                                      // n/360 inch line spacing
    {'-', 1, Data::kNone, Effect::kUnderline},     //
    {'/', 1},                                      // vertical tab channel
    {'0', 0},                                      // 1/8 inch line spacing
    {'1', 0},                                      // 7/72 inch line spacing
    {'2', 0},                                      // 1/6 inch line spacing
    {'3', 1},                                      // n/216 inch line spacing
    {'4', 0, Data::kNone, Effect::kItalicOn},      //
    {'5', 0, Data::kNone, Effect::kItalicOff},     //
    {'6', 0},                                      // upper control codes printable
    {'7', 0},                                      // upper control codes
    {'8', 0},                                      // paper-out detector off
    {'9', 0},                                      // paper-out detector on
    {':', 3},                                      // copy ROM to RAM
    {'<', 0},                                      // one line unidirectional
    {'=', 0},                                      // MSB 0
    {'>', 0},                                      // MSB 1
    {'?', 2},                                      // reassign bit image mode
    {'@', 0},                                      // initialize
    {'A', 1},                                      // n/60 or n/72 inch line spacing
    {'B', 0, Data::kUpToNul},                      // vertical tabs
    {'C', 1, Data::kPageLength},                   //
    {'D', 0, Data::kUpToNul},                      // horizontal tabs
    {'E', 0, Data::kNone, Effect::kBoldOn},        //
    {'F', 0, Data::kNone, Effect::kBoldOff},       //
    {'G', 0},                                      // double strike on
    {'H', 0},                                      // double strike off
    {'I', 1},                                      // printable control codes
    {'J', 1},                                      // n/180 or n/216 inch feed
    {'K', 2, Data::kColumns},                      // 60 dpi bit image
    {'L', 2, Data::kColumns},                      // 120 dpi bit image
    {'M', 0},                                      // elite
    {'N', 1},                                      // skip over perforation
    {'O', 0},                                      // no skip over perforation
    {'P', 0},                                      // pica
    {'Q', 1},                                      // right margin
    {'R', 1},                                      // international character set
    {'S', 1},                                      // superscript / subscript
    {'T', 0},                                      // no superscript / subscript
    {'U', 1},                                      // unidirectional
    {'W', 1, Data::kNone, Effect::kDoubleWidth},   //
    {'X', 3},                                      // pitch and point
    {'Y', 2, Data::kColumns},                      // 120 dpi double speed
    {'Z', 2, Data::kColumns},                      // 240 dpi bit image
    {'\\', 2},                                     // relative position
    {'^', 3, Data::kNineDot},                      // 9-dot bit image
    {'a', 1},                                      // justification
    {'b', 1, Data::kUpToNul},                      // vertical tabs of a channel
    {'c', 2},                                      // horizontal motion index
    {'e', 2},                                      // tab unit
    {'f', 2},                                      // horizontal or vertical skip
    {'g', 0},                                      // 15 characters per inch
    {'i', 1},                                      // immediate print
    {'j', 1},                                      // reverse feed
    {'k', 1},                                      // typeface
    {'l', 1},                                      // left margin
    {'m', 1},                                      // graphic characters
    {'p', 1},                                      // proportional
    {'q', 1},                                      // outline and shadow
    {'r', 1},                                      // colour
    {'s', 1},                                      // half speed
    {'t', 1},                                      // character table
    {'w', 1, Data::kNone, Effect::kDoubleHeight},  //
    {'x', 1},                                      // draft or letter quality
    {'\x0E', 0},                                   // double width for one line
    {'\x0F', 0},                                   // condensed
    {'\x19', 1},                                   // cut-sheet feeder
};

constexpr std::array<Command, 128> kCommands = [] {
  std::array<Command, 128> table{};
  for (const CommandEntry& entry : kCommandEntries) {
    table[static_cast<std::uint8_t>(entry.byte)] = {true, entry.arguments, entry.data, entry.effect};
  }
  return table;
}();

constexpr Command Shape(std::uint8_t byte) { return byte < kCommands.size() ? kCommands[byte] : Command{}; }

std::size_t Count(std::uint8_t low, std::uint8_t high) { return low + 256U * high; }

// ESC * m: 8-dot modes 0..7, 24-dot 32..40, 48-dot 64 and up.
std::size_t BytesPerColumn(std::uint8_t mode) { return mode >= 64 ? 6 : mode >= 32 ? 3 : 1; }

// ESC W, ESC w: 1 or '1' on, 0 or '0' off. ESC -: 1 or '1' (2 or '2' the
// double line of later printers) on.
bool Odd(std::uint8_t argument) { return (argument & 1) != 0; }
bool UnderlineSelected(std::uint8_t argument) { return (argument & 3) != 0; }

}  // namespace

EscpInterpreter::EscpInterpreter(PageSink sink) : sink_(std::move(sink)) {}

void EscpInterpreter::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    switch (state_) {
      case State::kText:
        Text(byte);
        break;
      case State::kCommand:
        BeginCommand(byte);
        break;
      case State::kArguments:
        Argument(byte);
        break;
      case State::kCharacterHeader:
        CharacterHeader(byte);
        break;
      case State::kSkipCount:
        if (--skipLeft_ == 0) NextAfterData();
        break;
      case State::kSkipToNul:
        if (byte == 0) state_ = State::kText;
        break;
    }
  }
}

void EscpInterpreter::Finish() {
  if (!page_.chars.empty()) EndPage();
}

void EscpInterpreter::Text(std::uint8_t byte) {
  if (byte < 0x20 || byte == 0x7F) {
    Control(byte);
  } else {
    Print(base::kCp437ToUnicode[byte]);
  }
}

void EscpInterpreter::Control(std::uint8_t byte) {
  switch (byte) {
    case '\b':
      Backspace();
      break;
    case '\t':
      Tab();
      break;
    case '\n':
    case '\v':  // no vertical tabs are set: one line
      CarriageReturn();
      LineFeed();
      break;
    case '\f':
      FormFeed();
      break;
    case '\r':
      CarriageReturn();
      break;
    case 15:  // SI
      condensed_ = true;
      break;
    case 18:  // DC2
      condensed_ = false;
      break;
    case kEscape:
      state_ = State::kCommand;
      break;
    default:  // NUL, BEL, DC1, DC3, CAN, DEL ...: nothing to print
      break;
  }
}

void EscpInterpreter::BeginCommand(std::uint8_t byte) {
  const Command command = Shape(byte);
  state_ = State::kText;
  if (!command.known) return;
  command_ = byte;
  argumentCount_ = 0;
  argumentsWanted_ = command.arguments;
  if (argumentsWanted_ > 0) {
    state_ = State::kArguments;
  } else {
    ArgumentsComplete();
  }
}

void EscpInterpreter::Argument(std::uint8_t byte) {
  arguments_[argumentCount_++] = byte;
  if (argumentCount_ == argumentsWanted_) ArgumentsComplete();
}

void EscpInterpreter::ArgumentsComplete() {
  const Command command = Shape(command_);
  state_ = State::kText;
  switch (command.data) {
    case Data::kNone:
      Apply(arguments_[0]);
      break;
    case Data::kColumns:
      SkipData(Count(arguments_[0], arguments_[1]));
      break;
    case Data::kGraphics:
      SkipData(Count(arguments_[1], arguments_[2]) * BytesPerColumn(arguments_[0]));
      break;
    case Data::kNineDot:
      SkipData(2 * Count(arguments_[1], arguments_[2]));
      break;
    case Data::kLength:
      SkipData(Count(arguments_[1], arguments_[2]));
      break;
    case Data::kUpToNul:
      state_ = State::kSkipToNul;
      break;
    case Data::kPageLength:
      if (argumentsWanted_ == 1 && arguments_[0] == 0) {
        argumentsWanted_ = 2;
        state_ = State::kArguments;
      }
      break;
    case Data::kUserDefined:
      userCharactersLeft_ = std::max(0, arguments_[2] - arguments_[1] + 1);
      argumentCount_ = 0;
      NextAfterData();
      break;
  }
}

// ESC &: each character's three attribute bytes a0 a1 a2, then a1 columns
// of three bytes.
void EscpInterpreter::CharacterHeader(std::uint8_t byte) {
  arguments_[argumentCount_++] = byte;
  if (argumentCount_ < 3) return;
  argumentCount_ = 0;
  --userCharactersLeft_;
  state_ = State::kText;
  SkipData(3U * arguments_[1]);
  if (state_ == State::kText) NextAfterData();
}

void EscpInterpreter::SkipData(std::size_t count) {
  skipLeft_ = count;
  if (count > 0) state_ = State::kSkipCount;
}

void EscpInterpreter::NextAfterData() { state_ = userCharactersLeft_ > 0 ? State::kCharacterHeader : State::kText; }

void EscpInterpreter::Apply(std::uint8_t argument) {
  switch (Shape(command_).effect) {
    case Effect::kNone:
      break;
    case Effect::kBoldOn:
      bold_ = true;
      break;
    case Effect::kBoldOff:
      bold_ = false;
      break;
    case Effect::kItalicOn:
      italic_ = true;
      break;
    case Effect::kItalicOff:
      italic_ = false;
      break;
    case Effect::kUnderline:
      underline_ = UnderlineSelected(argument);
      break;
    case Effect::kDoubleWidth:
      doubleWidth_ = Odd(argument);
      break;
    case Effect::kDoubleHeight:
      doubleHeight_ = Odd(argument);
      break;
    case Effect::kExtraSpace:
      extraSpace_ = argument;
      break;
  }
}

int EscpInterpreter::CellWidth() const { return (condensed_ ? kCondensedWidth : kPicaWidth) * (doubleWidth_ ? 2 : 1); }

void EscpInterpreter::Print(char32_t codePoint) {
  const int width = CellWidth();
  if (x_ + width > kLineWidth) {
    CarriageReturn();
    LineFeed();
  }
  page_.chars.push_back({codePoint, x_, line_, width, width + extraSpace_, bold_, italic_, underline_, doubleHeight_});
  x_ += width + extraSpace_;
}

void EscpInterpreter::LineFeed() {
  if (++line_ < kLinesPerPage) return;
  EndPage();
  line_ = 0;
}

void EscpInterpreter::FormFeed() {
  EndPage();
  line_ = 0;
  x_ = 0;
}

void EscpInterpreter::Backspace() { x_ = std::max(0, x_ - CellWidth() - extraSpace_); }

void EscpInterpreter::Tab() {
  constexpr int kTabWidth = kTabColumns * kPicaWidth;
  const int next = (x_ / kTabWidth + 1) * kTabWidth;
  if (next < kLineWidth) x_ = next;
}

void EscpInterpreter::EndPage() {
  sink_(std::move(page_));
  page_ = {};
}

}  // namespace host_printers::pdf
