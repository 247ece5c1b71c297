// Graphics mode, colours, sounds, blocks, texts, numbers and the confirming
// key wait of the graphics toolkit, with its public state.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "graphics_toolkit/button_picture.h"
#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/menu_drawing.h"
#include "platform/interface/console.h"
#include "platform/interface/graphics_device.h"
#include "platform/interface/pc_keys.h"

std::uint8_t AKCOLOR = 0;
std::uint8_t BKCOLOR = 0;
std::uint8_t UECOLOR = 0;
std::uint8_t AKCOLORALT = 0;
bool TON_ = false;
bool ENDE = false;
bool MENUENDE = false;
bool MOMENTAN = false;
char CH_ = 0;
// INITGRAPHIK fills elements 1 to 6; element 0 stays zero so that a title's number is also its
// index.
std::array<R_INTE, 7> KOPFBOX{};
std::int16_t EINGABEFARBE = 0;
bool BILDLADENNICHTMOEGLICH = false;
std::string picture_fault;

ImageBuffer MENUP_;
std::uint32_t MENUSIZE_ = 0;
ImageBuffer TEXTEINP_;
std::uint32_t TEXTEINSIZE_ = 0;
ImageBuffer GRAFP_;
std::uint32_t GRAFSIZE_ = 0;
ImageBuffer FENSTERP_;
std::uint32_t FENSTERSIZE_ = 0;

const std::uint8_t* BALK1P = nullptr;
const std::uint8_t* ORBITANDUSP = nullptr;
const std::uint8_t* PK1P = nullptr;
const std::uint8_t* PK2P = nullptr;

void reset_graphics_toolkit() {
  AKCOLOR = BKCOLOR = UECOLOR = AKCOLORALT = 0;
  TON_ = ENDE = MENUENDE = MOMENTAN = false;
  CH_ = 0;
  KOPFBOX = {};
  EINGABEFARBE = 0;
  BILDLADENNICHTMOEGLICH = false;
  picture_fault.clear();
  MENUP_.reset();
  TEXTEINP_.reset();
  GRAFP_.reset();
  FENSTERP_.reset();
  MENUSIZE_ = TEXTEINSIZE_ = GRAFSIZE_ = FENSTERSIZE_ = 0;
  // These point at picture data the toolkit does not own, so they are cleared and nothing is
  // freed. INITGRAPHIK sets BALK1P again.
  BALK1P = ORBITANDUSP = PK1P = PK2P = nullptr;
  KOOR = {};
  WELT = {};
  menu::reset_handed_on_key();
}

namespace {

// The toolkit's own copies of the driver and fonts it registers.
const BgiDriver toolkit_driver = EGAVGA_driver;
const BgiFont toolkit_triplex = Triplex_font;
const BgiFont toolkit_small = Small_font;

// Warning sweep: 1000 Hz down to 400 Hz in 1 Hz steps, each held briefly.
constexpr unsigned kSweepTopHz = 1000;
constexpr unsigned kSweepBottomHz = 400;
constexpr unsigned kSweepStepUs = 100;

std::string clipped(const STRING80& text) {
  return text.substr(0, kString80);
}

}  // namespace

// The driver and fonts are registered before InitGraph so that it can use the copies in memory. A
// failed registration only prints a line, and the start-up goes on. The settings made after the
// mode switch are the standing ones that the drawing routines rely on and restore.
void INITGRAPHIK() {
  if (RegisterBGIdriver(&toolkit_driver) < 0) std::puts("graphikfehler");
  if (RegisterBGIfont(&toolkit_triplex) < 0) std::puts("Vektorzeichensatz");
  if (RegisterBGIfont(&toolkit_small) < 0) std::puts("Vektorzeichensatz");
  int driver = VGA;
  int mode = VGAHi;
  InitGraph(driver, mode, "");
  SetGraphMode(mode);

  ENDE = false;
  TON_ = false;
  BKCOLOR = Black;
  AKCOLOR = White;
  UECOLOR = Yellow;
  MOMENTAN = false;

  SetTextStyle(DefaultFont, HorizDir, 1);
  SetBkColor(BKCOLOR);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(AKCOLOR);
  SetFillStyle(EmptyFill, 0);

  // Neighbouring boxes share an edge: box 2 runs from column 107 to 214. Box 6 would end at 642,
  // so its right edge is pulled back to the last screen column.
  for (int i = 1; i <= 6; ++i)
    KOPFBOX[i] =
        R_INTE{static_cast<std::int16_t>(107 * (i - 1)), 0, static_cast<std::int16_t>(107 * i), 14};
  KOPFBOX[6].X2 = 639;

  KOOR[0] = R_INTE{0, 0, 639, 479};
  KOOR[1] = R_INTE{4, 50, 318, 370};
  KOOR[2] = R_INTE{324, 50, 638, 370};

  EINGABEFARBE = Red;
  BALK1P = pictures::BALK1;
}

void ENDEGRAPHIK() {
  CloseGraph();
}

void CLS() {
  ClearViewPort();
}

// Sets the variable and the device together, because routines that borrow another colour return to
// AKCOLOR afterwards.
void SETAKCOLOR(std::uint8_t FARBE) {
  AKCOLOR = FARBE;
  SetColor(FARBE);
}

void BEEP() {
  if (!TON_) return;
  Sound(600);
  Delay(200);
  NoSound();
}

void WARNTON() {
  if (!TON_) return;
  for (int sweep = 0; sweep < 5; ++sweep) {
    // 400 Hz is included, so a sweep has 601 steps of 100 microseconds, about 60 ms. The last
    // pitch then sounds on through the 50 ms delay until NoSound.
    for (unsigned hz = kSweepTopHz; hz >= kSweepBottomHz; --hz) {
      Sound(hz);
      MicroDelay(kSweepStepUs);
    }
    Delay(50);
    NoSound();
  }
}

void BLOCK(int XA, int YA, int X, int Y, std::uint8_t FARBE) {
  // Bar paints with the current fill, so this branch erases only while EmptyFill is in force. That
  // is why the other branch puts EmptyFill back.
  if (FARBE == 0) {
    Bar(XA, YA, X, Y);
    return;
  }
  SetFillStyle(SolidFill, AKCOLOR);
  Bar(XA, YA, X, Y);
  SetFillStyle(EmptyFill, 0);
}

void FARBBLOCK(int XA, int YA, int X, int Y, std::uint8_t FARBE) {
  if (FARBE == 0) {
    Bar(XA, YA, X, Y);
    return;
  }
  SetFillStyle(SolidFill, FARBE);
  Bar(XA, YA, X, Y);
  SetFillStyle(EmptyFill, 0);
}

void RECHTECK(int X1, int Y1, int X2, int Y2, int FARBE) {
  SetColor(FARBE);
  Rectangle(X1, Y1, X2, Y2);
  SetColor(AKCOLOR);
}

// Scales X to a whole number, then cuts its digits at the decimal point. With X = 3.14159, width 8
// and 2 decimals, 314 becomes "3.14" and gets four leading spaces.
std::string format_fixed(REAL X, int width, int decimals) {
  constexpr std::size_t kLongest = 20;
  const std::string too_long(kLongest + 1, '?');
  decimals = std::max(decimals, 0);
  // The decimals alone with "0." would pass the longest text.
  if (static_cast<std::size_t>(decimals) + 2 > kLongest) return too_long;
  const double scaled = std::round(std::fabs(X) * std::pow(10.0, decimals));
  // Catches NaN and infinity as well as size. The limit of 1e19 lies below the 64-bit unsigned
  // maximum of about 1.8e19, so the cast that follows cannot overflow.
  if (!std::isfinite(scaled) || scaled >= 1e19) return too_long;
  std::string digits = std::to_string(static_cast<unsigned long long>(scaled));
  // Leading zeros guarantee one digit before the point: -0.04 with 1 decimal scales to 0, is
  // padded to "00" and comes out as "-0.0".
  if (digits.size() < static_cast<std::size_t>(decimals) + 1)
    digits = std::string(decimals + 1 - digits.size(), '0') + digits;
  // A negative value keeps its sign when it rounds to zero.
  std::string text = X < 0 ? "-" : "";
  text += digits.substr(0, digits.size() - decimals);
  if (decimals > 0) {
    text += '.';
    text += digits.substr(digits.size() - decimals);
  }
  // Tested before the padding, so only sign, digits and point count towards the limit.
  if (text.size() > kLongest) return too_long;
  if (static_cast<int>(text.size()) < width) text = std::string(width - text.size(), ' ') + text;
  return text;
}

void ZAHLAUSGABE(int XPOS, int YPOS, REAL X, std::uint8_t AS, std::uint8_t NS) {
  std::string text = format_fixed(X, AS, NS);
  if (text.size() > AS) text.assign(AS, '?');
  Bar(XPOS, YPOS, XPOS + 8 * AS, YPOS + 10);
  OutTextXY(XPOS, YPOS + 2, text);
}

void TEXTAUSGABE(int XPOS, int YPOS, STRING80 X) {
  const std::string text = clipped(X);
  const int n = static_cast<int>(text.size());
  // Erases 8 pixels per character under the text first, since OutTextXY leaves the old background
  // standing. The corner is held to the 640 x 480 screen.
  Bar(XPOS, YPOS, std::min(XPOS + 8 * n, 639), std::min(YPOS + 10, 479));
  OutTextXY(XPOS, YPOS + 2, text);
}

void TEXTINVERSE(int XPOS, int YPOS, STRING80 X) {
  const std::string text = clipped(X);
  const int n = static_cast<int>(text.size());
  SetFillStyle(SolidFill, AKCOLOR);
  Bar(XPOS, YPOS, std::min(XPOS + 8 * n, 639), std::min(YPOS + 10, 479));
  SetColor(BKCOLOR);
  OutTextXY(XPOS, YPOS + 2, text);
  SetColor(AKCOLOR);
  SetFillStyle(EmptyFill, 0);
}

void TEXTGROSSINVERSE(int XPOS, int YPOS, STRING80 X) {
  const std::string text = clipped(X);
  const int n = static_cast<int>(text.size());
  BLOCK(XPOS, YPOS, XPOS + 12 * n, YPOS + 18, AKCOLOR);
  // The larger font and the background colour are borrowed for this one text. Colour, fill and
  // default font must all be restored, or the next text would come out in the wrong style.
  SetTextStyle(TriplexFont, HorizDir, 1);
  SetColor(BKCOLOR);
  OutTextXY(XPOS, YPOS - 4, text);
  SetColor(AKCOLOR);
  SetFillStyle(EmptyFill, 0);
  SetTextStyle(DefaultFont, HorizDir, 1);
}

// An extended key arrives as a 0 and then its scan code; each is tested as a separate code. Escape
// must itself count as confirming to get out of the loop and set ENDE, which is not cleared here.
void TASTE() {
  do {
    CH_ = 0;
    CH_ = ReadKey();
  } while (!keys::confirms(static_cast<std::uint8_t>(CH_)));
  if (CH_ == keys::kEscape) ENDE = true;
}
