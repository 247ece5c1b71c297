// The graphics device: two pages of 640 x 480 pixels in 16 colours, with the
// drawing operations the toolkits and the application rely on. All of it is
// shared code on the framebuffer; back ends only present the visible page.
//
// Coordinates are relative to the current viewport; clipping is always on.
// Text is passed as code page 437 bytes (see code_page_437.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/interface/screen.h"

// Driver and mode numbers of the VGA high-resolution mode.
inline constexpr int VGA = 9;
inline constexpr int VGAHi = 2;

// The sixteen colours by number: Black 0 to White 15.
enum Colors : std::uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGray,
  DarkGray,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

// Write modes for lines, rectangles and images.
inline constexpr int CopyPut = 0;
inline constexpr int XORPut = 1;

// Fill patterns.
inline constexpr int EmptyFill = 0;
inline constexpr int SolidFill = 1;

// Line styles.
inline constexpr int SolidLn = 0;
inline constexpr int NormWidth = 1;

// Fonts and text directions.
inline constexpr int DefaultFont = 0;
inline constexpr int TriplexFont = 1;
inline constexpr int SmallFont = 2;
inline constexpr int HorizDir = 0;
inline constexpr int VertDir = 1;

inline constexpr bool ClipOn = true;

// Result codes of the registration calls.
inline constexpr int grInvalidDriver = -4;
inline constexpr int grInvalidFont = -13;

// A driver or font linked into the program. Registration checks the
// signature, so a damaged or foreign block is refused with a negative result.
struct BgiDriver {
  char signature[8];
};
struct BgiFont {
  char signature[8];
  int font_number;
};

extern const BgiDriver EGAVGA_driver;
extern const BgiFont Triplex_font;
extern const BgiFont Small_font;

int RegisterBGIdriver(const BgiDriver* driver);
int RegisterBGIfont(const BgiFont* font);

void InitGraph(int& driver, int& mode, std::string_view path);
void SetGraphMode(int mode);
void CloseGraph();

void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void ClearViewPort();
void SetBkColor(int color);
void SetColor(int color);
int GetColor();
void SetLineStyle(int style, unsigned pattern, int thickness);
void SetFillStyle(int pattern, int color);
void SetWriteMode(int mode);

void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);
inline void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);

// Images: 16-bit width - 1, 16-bit height - 1, then per row four planes
// (intensity, red, green, blue) of ceil(width / 8) bytes, leftmost pixel in
// the most significant bit, and two trailing bytes.
std::uint32_t ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* buffer);
void PutImage(int x, int y, const void* buffer, int mode);

void SetTextStyle(int font, int direction, int size);
void OutTextXY(int x, int y, std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

void SetActivePage(int page);
void SetVisualPage(int page);

// PutPixel is inline: a run plots its trace points one by one.
#include "platform/interface/put_pixel.h"
