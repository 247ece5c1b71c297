// The title screen, built in one pass, then the splash screen.
#include "application/orbisduo.h"
#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/splash_screen.h"
#include "platform/code_page_437.h"
#include "platform/graphics_device.h"

namespace {

// The footer: credits in two columns, the left one from character 0, the
// right one from character 48 (x = 436); characters 22 to 47 stay blank for
// the emblem between them.
constexpr int kRightColumn = 48;
constexpr int kFooterLength = 71;

std::string footer_line(std::string_view left, std::string_view right) {
  std::string line = cp437(left);
  line.resize(kRightColumn, ' ');
  line += cp437(right);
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
  OutTextXY(123, 10, "ORBITANDUS");

  SetTextStyle(TriplexFont, HorizDir, 2);
  SETAKCOLOR(Blue);
  OutTextXY(123, 340, " Heliozentrisches und geozentrisches ");
  OutTextXY(123, 360, "           Planetensystem            ");
  OutTextXY(123, 385, " Orbitandus     gegen     Geostatus  ");

  SetTextStyle(DefaultFont, HorizDir, 1);
  SETAKCOLOR(LightGreen);
  PutImage(8, 438, HOHP, XORPut);
  TEXTAUSGABE(52, 440, footer_line("orbisduo 1.0", "Lehrprogramm Physik"));
  TEXTAUSGABE(52, 450, footer_line("Freie Software (MIT)", "Helio- und geozentrisch"));
  TEXTAUSGABE(52, 460, footer_line("Planeten auf Kreisen", "Modelle im Unterricht"));
  PutImage(392, 440, BAYP, XORPut);

  SETAKCOLOR(White);
  LEHRROT();
}
