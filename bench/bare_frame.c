/* bare_frame FRAME: the floor of the start-up benchmark. A bare ncursesw
 * program that paints one 80 x 25 frame, as the program's terminal host
 * paints its screen (the same curses calls, colours and pairs), then waits
 * for a key. FRAME holds the cursor's column and row (1..80, 1..25) and,
 * row by row, each cell's Unicode code point and DOS attribute byte, all as
 * 32-bit numbers in the machine's byte order. Exit code 0 after the key, 1
 * when the frame or the terminal cannot be used. */
#include <curses.h>
#include <locale.h>
#include <stdint.h>
#include <stdio.h>
#include <wchar.h>

enum { kColumns = 80, kRows = 25, kForegrounds = 16, kBackgrounds = 8 };

struct Cell {
  uint32_t character;
  uint32_t attribute;
};

struct Frame {
  uint32_t cursorColumn;
  uint32_t cursorRow;
  struct Cell cells[kRows][kColumns];
};

/* The DOS colour numbers in curses' order: blue and red, cyan and brown
 * change places. */
static const short kCursesOfDos[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                      COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

static short pairOf[kForegrounds * kBackgrounds];
static short nextPair = 1;
static int sixteenColours;

static short PairFor(short foreground, short background) {
  short* pair = &pairOf[foreground * kBackgrounds + background];
  if (*pair == 0 && nextPair < COLOR_PAIRS) {
    *pair = nextPair++;
    init_pair(*pair, foreground, background);
  }
  return *pair;
}

static cchar_t CellOf(const struct Cell* cell) {
  const int bright = (cell->attribute & 0x08) != 0;
  short foreground = kCursesOfDos[cell->attribute & 7];
  attr_t attributes = (cell->attribute & 0x80) != 0 ? A_BLINK : A_NORMAL;
  if (bright && sixteenColours) foreground += 8;
  if (bright && !sixteenColours) attributes |= A_BOLD;
  const wchar_t text[2] = {(wchar_t)cell->character, L'\0'};
  cchar_t result;
  setcchar(&result, text, attributes, PairFor(foreground, kCursesOfDos[(cell->attribute >> 4) & 7]), NULL);
  return result;
}

static int ReadFrame(const char* path, struct Frame* frame) {
  FILE* file = fopen(path, "rb");
  if (file == NULL) return 0;
  const size_t read = fread(frame, sizeof *frame, 1, file);
  fclose(file);
  return read == 1;
}

int main(int argc, char** argv) {
  static struct Frame frame;
  if (argc != 2 || !ReadFrame(argv[1], &frame)) return 1;
  setlocale(LC_CTYPE, "");
  SCREEN* screen = newterm(NULL, stdout, stdin);
  if (screen == NULL) return 1;
  set_term(screen);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  start_color();
  sixteenColours = COLORS >= 16;
  wbkgdset(stdscr, ' ' | COLOR_PAIR(PairFor(COLOR_WHITE, COLOR_BLACK)));
  erase();
  for (int row = 0; row < kRows; ++row) {
    cchar_t cells[kColumns];
    for (int column = 0; column < kColumns; ++column) cells[column] = CellOf(&frame.cells[row][column]);
    mvadd_wchnstr(row, 0, cells, kColumns);
  }
  move((int)frame.cursorRow - 1, (int)frame.cursorColumn - 1);
  curs_set(1);
  refresh();
  wint_t key;
  wget_wch(stdscr, &key);
  endwin();
  delscreen(screen);
  return 0;
}
