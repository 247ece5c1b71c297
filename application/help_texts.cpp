// The help menu and its texts (the lesson with the clock after the other
// two lessons, the program information last). The menu hangs at the right end of the menu
// bar; its separators are ordinary lines, so choosing one shows the menu
// again at once with the separator highlighted. Each text is a fixed page of
// lines shown in a text window at x = 10 that ends near the bottom of the
// screen; lines 0 to the last line shown are padded to one length, and the
// length of line 1 sets the window's width.
#include "application/help_texts.h"

#include "application/choice_loop.h"
#include "application/orbisduo.h"
#include "application/texts.h"
#include "mouse_toolkit/mouse_menus.h"
#include "mouse_toolkit/text_windows.h"

ARTEINGABESTRING help_text_lines(int menu_line) {
  switch (menu_line) {
    case 1:
      return screen_lines(texts().overview);
    case 2:
      return screen_lines(texts().teaching_1);
    case 3:
      return screen_lines(texts().teaching_2);
    case 4:
      return screen_lines(texts().teaching_3);
    case 6:
      return screen_lines(texts().coordinates);
    case 7:
      return screen_lines(texts().display);
    case 9:
      return screen_lines(texts().program_info);
    default:
      return ARTEINGABESTRING{};
  }
}

void HILFEMENU() {
  const ARTEINGABESTRING lines = screen_lines(texts().help_menu);
  const int line =
      choice_loop(ERKLAERUNGSART, lines_of({1, 2, 3, 4, 6, 7, 9}),
                  [&](int highlighted) { return MFELDEINGABE(498, 1, 9, highlighted, lines); });
  switch (line) {
    case 0:
      break;
    case 1:
      ERKLAERUNG0();
      break;
    case 2:
      ERKLAERUNG3();
      break;
    case 3:
      ERKLAERUNGP();
      break;
    case 4:
      clock_lesson_text();
      break;
    case 6:
      ERKLAERUNG1();
      break;
    case 7:
      ERKLAERUNG2();
      break;
    default:
      INFORMATION();
      break;
  }
}

void ERKLAERUNG0() {
  MTEXTFENSTER(10, 280, 15, help_text_lines(1));
}

void ERKLAERUNG3() {
  MTEXTFENSTER(10, 300, 13, help_text_lines(2));
}

void ERKLAERUNGP() {
  MTEXTFENSTER(10, 342, 10, help_text_lines(3));
}

void clock_lesson_text() {
  MTEXTFENSTER(10, 270, 16, help_text_lines(4));
}

void ERKLAERUNG1() {
  MTEXTFENSTER(10, 342, 10, help_text_lines(6));
}

void ERKLAERUNG2() {
  MTEXTFENSTER(10, 280, 15, help_text_lines(7));
}

void INFORMATION() {
  MTEXTFENSTER(10, 270, 16, help_text_lines(9));
}
