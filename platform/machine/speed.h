// The speed of the virtual PC: what each operation the program asks of it
// costs on a PC of about 1992, and the speed setting that scales those costs.
// docs/speed.md explains the table and how it was calibrated.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vpc {

// The operations that take time, one row of the cost table each.
enum class Cost : std::uint8_t {
  Setting,         // a device setting: colour, style, write mode, page, sizes
  Viewport,        // SetViewPort
  ModeSet,         // InitGraph, SetGraphMode, CloseGraph
  PutPixel,        // PutPixel, GetPixel
  Line,            // per pixel of the line
  Rectangle,       // per pixel of the four sides
  Fill,            // Bar, ClearViewPort: per byte of display memory (8 pixels of a row)
  GetImage,        // per byte of the image
  PutImage,        // copy mode, per byte of the image
  PutImageMerged,  // XOR, OR, AND, NOT: display memory read and written, per byte
  BitmapText,      // the 8 x 8 font: per character cell of 8 x 8 pixels drawn
  StrokedText,     // the stroked fonts: per stroke, and per pixel of the strokes
  KeyCheck,        // KeyPressed, ReadKey
  MouseRead,       // the mouse driver's status, position and button requests
  MousePointer,    // showing, hiding, placing or reshaping the pointer
  MouseReset,      // the driver's reset
};

// What a keyboard check or mouse request is to the pacer: a request for
// input (a keyboard check, the mouse's status), or one that only sets the
// mouse pointer (show, hide, place, shape, area, reset), around which the
// program draws on.
enum class PollKind : std::uint8_t { Input, Pointer };

struct CostRow {
  std::string_view operation;
  // Nanoseconds at 100 %: once per call, and per unit of size.
  std::int64_t call_ns;
  std::int64_t unit_ns;
  std::string_view unit;
  // Stroked text only: per pixel of the strokes.
  std::int64_t pixel_ns = 0;
};

inline constexpr std::size_t kCostRows = 16;
extern const std::array<CostRow, kCostRows> kCostTable;

// The cost of one operation at 100 %, in nanoseconds.
std::int64_t cost_ns(Cost op, std::int64_t units = 0, std::int64_t pixels = 0);

// The speed: 10 to 1000 percent, or kMaxSpeed for "as fast as the host can".
inline constexpr int kMaxSpeed = 0;
inline constexpr int kLeastSpeed = 10;
inline constexpr int kMostSpeed = 1000;

// The speeds that Ctrl+F11 and Ctrl+F12 step through, slowest first; max
// lies beyond the last.
inline constexpr std::array<int, 7> kSpeedSteps = {10, 25, 50, 100, 200, 400, 1000};

// The next speed up (+1) or down (-1) from `speed`; a speed between two steps
// goes to the nearer step in that direction.
int step_speed(int speed, int direction);

// "PERCENT" or "max" as the command line gives it; false when it is neither.
bool parse_speed(std::string_view text, int& speed);

}  // namespace vpc
