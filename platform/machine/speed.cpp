// The cost table. The reference machine is a school PC of about 1992: a 386
// at 25 MHz without a coprocessor and a VGA card on the 16-bit ISA bus, with
// the graphics driver, the keyboard BIOS and a DOS mouse driver. Each call
// pays for its way through the library and the driver and for programming
// the card's registers; the work then grows with the pixels or bytes it
// touches. docs/speed.md gives the reasons and the calibration.
#include "platform/machine/speed.h"

#include <charconv>

namespace vpc {

const std::array<CostRow, kCostRows> kCostTable = {{
    {"setting", 20'000, 0, ""},
    {"viewport", 110'000, 0, ""},
    {"mode set", 10'000'000, 0, ""},
    {"pixel", 100'000, 0, ""},
    {"line", 60'000, 700, "pixel"},
    {"rectangle", 100'000, 700, "pixel"},
    {"fill", 60'000, 200, "byte"},
    {"get image", 60'000, 300, "byte"},
    {"put image", 60'000, 200, "byte"},
    {"put image merged", 60'000, 350, "byte"},
    {"text, 8 x 8 font", 60'000, 40'000, "cell"},
    {"text, stroked font", 60'000, 4'000, "stroke", 700},
    {"key check", 30'000, 0, ""},
    {"mouse read", 70'000, 0, ""},
    {"mouse pointer", 150'000, 0, ""},
    {"mouse reset", 2'000'000, 0, ""},
}};

std::int64_t cost_ns(Cost op, std::int64_t units, std::int64_t pixels) {
  const CostRow& row = kCostTable[static_cast<std::size_t>(op)];
  return row.call_ns + row.unit_ns * units + row.pixel_ns * pixels;
}

int step_speed(int speed, int direction) {
  if (direction > 0) {
    if (speed == kMaxSpeed) return kMaxSpeed;
    for (int step : kSpeedSteps)
      if (step > speed) return step;
    return kMaxSpeed;
  }
  if (speed == kMaxSpeed) return kSpeedSteps.back();
  for (auto it = kSpeedSteps.rbegin(); it != kSpeedSteps.rend(); ++it)
    if (*it < speed) return *it;
  return kSpeedSteps.front();
}

bool parse_speed(std::string_view text, int& speed) {
  if (text == "max") {
    speed = kMaxSpeed;
    return true;
  }
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < kLeastSpeed || n > kMostSpeed)
    return false;
  speed = n;
  return true;
}

}  // namespace vpc
