// The title screen, built in one pass, then the splash screen.
#include "application/orbisduo.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/splash_screen.h"
#include "platform/interface/code_page_437.h"
#include "platform/interface/graphics_device.h"

namespace {

// The footer: credits in two columns, the left one from character 0, the
// right one from character 48 (x = 436); characters 22 to 47 stay blank for
// the emblem between them.
constexpr int kRightColumn = 48;
constexpr int kFooterLength = 71;

std::string footer_line(const FooterLine& columns) {
  std::string line = cp437(columns.left);
  line.resize(kRightColumn, ' ');
  line += cp437(columns.right);
  line.resize(kFooterLength, ' ');
  return line;
}

}  // namespace

void KOPF() {
  CLS();
  SETAKCOLOR(White);
  RECHTECK(0, 0, 639, 479, Yellow);
  RECHTECK(4, 4, 635, 475, Yellow);
  PutImage(8, 8, LEHRP, XORPut);

  RECHTECK(106, 14, 524, 428, White);
  BLOCK(110, 18, 520, 424, White);
  BLOCK(210, 92, 410, 312, 0);
  PutImage(210, 92, ORBITANDUSP, XORPut);

  SetTextStyle(TriplexFont, HorizDir, 7);
  SETAKCOLOR(Black);
  const Texts& t = texts();
  OutTextXY(123, 10, cp437(t.title));

  SetTextStyle(TriplexFont, HorizDir, 2);
  SETAKCOLOR(Blue);
  OutTextXY(123, 340, cp437(t.subtitle[0]));
  OutTextXY(123, 360, cp437(t.subtitle[1]));
  OutTextXY(123, 385, cp437(t.subtitle[2]));

  SetTextStyle(DefaultFont, HorizDir, 1);
  SETAKCOLOR(LightGreen);
  PutImage(8, 438, HOHP, XORPut);
  for (int i = 0; i < 3; ++i) TEXTAUSGABE(52, 440 + 10 * i, footer_line(t.footer[i]));
  PutImage(392, 440, BAYP, XORPut);

  SETAKCOLOR(White);
  LEHRROT();
}
