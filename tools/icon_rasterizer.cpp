// Build-time generator: the program's icon (application/install/orbisduo.svg)
// as 64 x 64 ARGB pixels in a C++ source, for the window's icon. It reads the
// few SVG elements the icon uses (rect with rounded corners, circle filled or
// stroked with a dash pattern, line), in painting order, and covers each
// pixel with 4 x 4 samples.
//
// usage: icon_rasterizer ICON.svg OUTPUT.cpp
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Draws a small set of SVG shapes into a 64 x 64 buffer and prints the result as a C++ array of
// ARGB words. The main loop scans the text for elements and hands each shape to the painter twice,
// first with its fill colour and then with its stroke colour. The painter asks the two inside
// tests about every sample point and blends the covered share over what is already there, so
// document order decides what lies on top. Attributes are looked up in the element's own text, and
// coordinates are used directly as pixels.
constexpr int kSize = 64;
constexpr int kSamples = 4;

struct Colour {
  double r = 0, g = 0, b = 0;
  bool none = true;
};

// The value of attribute `name` in the element text, or `fallback`.
std::string attribute(const std::string& element, const std::string& name,
                      const std::string& fallback = "") {
  // The leading space keeps a short name from matching the tail of a longer one: x must not find
  // rx.
  const std::string key = " " + name + "=\"";
  const std::size_t at = element.find(key);
  if (at == std::string::npos) return fallback;
  const std::size_t start = at + key.size();
  return element.substr(start, element.find('"', start) - start);
}

double number(const std::string& element, const std::string& name, double fallback = 0) {
  const std::string text = attribute(element, name);
  return text.empty() ? fallback : std::stod(text);
}

Colour colour(const std::string& text) {
  Colour c;
  // Only the #rrggbb form yields a colour; other text, such as "none", leaves the flag set and
  // paint() then draws nothing. #FF8000 becomes 1, 128/255 and 0.
  if (text.size() != 7 || text[0] != '#') return c;
  const unsigned long v = std::stoul(text.substr(1), nullptr, 16);
  c = {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, false};
  return c;
}

// Whether sample point (x, y) is inside the element's paint, for its fill
// or for its stroke.
bool inside_fill(const std::string& tag, const std::string& e, double x, double y) {
  if (tag == "rect") {
    const double w = number(e, "width");
    const double h = number(e, "height");
    const double rx = number(e, "rx");
    const double x0 = number(e, "x");
    const double y0 = number(e, "y");
    if (x < x0 || y < y0 || x > x0 + w || y > y0 + h) return false;
    // The nearest point of the rectangle shrunk by rx; within rx of it is inside, which rounds the
    // corners. With a 64 x 64 rectangle at 0,0 and rx 14, the point (2, 2) clamps to (14, 14),
    // about 17 away, so it is outside. The clamp needs rx to be at most half of each side.
    const double cx = std::clamp(x, x0 + rx, x0 + w - rx);
    const double cy = std::clamp(y, y0 + rx, y0 + h - rx);
    return std::hypot(x - cx, y - cy) <= rx;
  }
  if (tag == "circle")
    return std::hypot(x - number(e, "cx"), y - number(e, "cy")) <= number(e, "r");
  return false;
}

bool inside_stroke(const std::string& tag, const std::string& e, double x, double y) {
  const double half = number(e, "stroke-width", 1) / 2;
  if (tag == "circle") {
    const double dx = x - number(e, "cx");
    const double dy = y - number(e, "cy");
    const double r = number(e, "r");
    if (std::fabs(std::hypot(dx, dy) - r) > half) return false;
    const std::string dashes = attribute(e, "stroke-dasharray");
    if (dashes.empty()) return true;
    // A circle's path starts at its right and runs clockwise on the screen.
    double on = 0;
    double off = 0;
    std::istringstream(dashes) >> on >> off;
    double angle = std::atan2(dy, dx);
    // atan2 gives negative angles for the upper half; left so, fmod would be negative too and the
    // whole half would count as dash.
    if (angle < 0) angle += 2 * std::numbers::pi;
    // Angle times radius is the arc length from the start. With radius 10 and dashes "5 3", angle
    // 1.0 gives 10, which is 2 into the period and painted; angle 0.7 gives 7, in the gap.
    return std::fmod(angle * r, on + off) < on;
  }
  if (tag == "line") {
    const double x1 = number(e, "x1");
    const double y1 = number(e, "y1");
    const double vx = number(e, "x2") - x1;
    const double vy = number(e, "y2") - y1;
    const double length2 = vx * vx + vy * vy;
    if (length2 == 0) return false;
    // Position of the point's projection along the line, 0 at the first end and 1 at the second;
    // outside that range is rejected, so the ends are cut square.
    const double t = ((x - x1) * vx + (y - y1) * vy) / length2;
    if (t < 0 || t > 1) return false;
    // The cross product divided by the length is the distance from the line.
    return std::fabs((x - x1) * vy - (y - y1) * vx) / std::sqrt(length2) <= half;
  }
  return false;
}

struct Pixel {
  double r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

void paint(std::vector<Pixel>& pixels, const std::string& tag, const std::string& e,
           const Colour& c, bool stroke) {
  if (c.none) return;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      int hits = 0;
      for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j) {
          const double sx = x + (j + 0.5) / kSamples;
          const double sy = y + (i + 0.5) / kSamples;
          hits += stroke ? inside_stroke(tag, e, sx, sy) : inside_fill(tag, e, sx, sy);
        }
      const double a = static_cast<double>(hits) / (kSamples * kSamples);
      Pixel& p = pixels[static_cast<std::size_t>(y * kSize + x)];
      // Source-over blending: with 8 of 16 samples hit, half the new colour joins half of the old
      // pixel. Premultiplied values let colour and alpha share one formula.
      p = {c.r * a + p.r * (1 - a), c.g * a + p.g * (1 - a), c.b * a + p.b * (1 - a),
           a + p.a * (1 - a)};
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: icon_rasterizer ICON.svg OUTPUT.cpp\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  if (!in || svg.find("<svg") == std::string::npos) {
    std::cerr << "icon_rasterizer: " << argv[1] << ": not an SVG file\n";
    return 1;
  }
  std::vector<Pixel> pixels(kSize * kSize);
  for (std::size_t at = svg.find('<', 1); at != std::string::npos; at = svg.find('<', at + 1)) {
    const std::size_t end = svg.find('>', at);
    if (end == std::string::npos) break;
    const std::string element = svg.substr(at, end - at);
    const std::string tag = element.substr(1, element.find(' ') - 1);
    if (tag != "rect" && tag != "circle" && tag != "line") continue;
    // SVG's defaults apply to absent attributes: black fill, no stroke. The stroke comes second so
    // that it covers the fill's edge.
    paint(pixels, tag, element, colour(attribute(element, "fill", "#000000")), false);
    paint(pixels, tag, element, colour(attribute(element, "stroke", "none")), true);
  }
  std::ofstream out(argv[2]);
  out << "// Made by tools/icon_rasterizer from " << argv[1] << ".\n"
      << "#include \"platform/sdl/window_icon.h\"\n\nnamespace vpc {\n\n"
      << "const std::uint32_t kWindowIcon[kWindowIconSize * kWindowIconSize] = {\n";
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Pixel& p = pixels[i];
    auto byte = [&](double v) {
      return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    // Back from premultiplied.
    const double a = p.a;
    // Dividing by alpha restores the full colour: half-covered red, stored as 0.5 with alpha 0.5,
    // becomes 0x80FF0000. Untouched pixels have alpha 0 and skip the division.
    const std::uint32_t argb =
        byte(a) << 24 | (a > 0 ? byte(p.r / a) << 16 | byte(p.g / a) << 8 | byte(p.b / a) : 0u);
    char word[16];
    std::snprintf(word, sizeof word, "0x%08X,", argb);
    out << word << ((i + 1) % 8 == 0 ? "\n" : " ");
  }
  out << "};\n\n}  // namespace vpc\n";
  return out ? 0 : 1;
}
