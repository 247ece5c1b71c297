// Draws the picture of the medieval world view at build time and writes it as
// a picture file for the program's loader: the Earth at the centre in the
// spheres of the elements, the seven planetary spheres from the Moon to
// Saturn, the sphere of the fixed stars with the zodiac, the first moved
// sphere and the outer heaven with clouds and angels.
//
// Everything is drawn through the program's own graphics device on a
// headless machine, then the screen is cut into three chunks of 160 rows
// with GetImage. Lettering along the spheres is written with the device's
// fonts on the second page, then bent onto its circle and sampled 3 x 3 per
// pixel, so the letters keep their shapes at every angle. The strip right of
// x = 585 stays background: the program writes its vertical caption there.
//
// usage: world_picture_generator OUTPUT.pic [PREVIEW.png]
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/interface/graphics_device.h"
#include "platform/pixels/png_writer.h"
#include "platform/session/file_output.h"
#include "platform/session/run.h"
#include "platform/session/shot_picture.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The picture ends at x = 584, where a viewport keeps it: right of it the
// caption's strip stays empty.
constexpr int kRight = 584;
constexpr double kCx = 293.0;
constexpr double kCy = 240.0;

// Radii of the spheres, from the Earth outwards.
constexpr double kTerra = 26;
constexpr double kAqua = 39;
constexpr double kAer = 52;
constexpr double kIgnis = 65;
constexpr double kPlanetBand = 14;
constexpr double kStarsInner = kIgnis + 7 * kPlanetBand;
constexpr double kStarsOuter = kStarsInner + 46;
constexpr double kMobileOuter = kStarsOuter + 22;
// The rays of light around the spheres reach out to here.
constexpr double kRaysOuter = kMobileOuter + 24;

// Angles are measured clockwise from the top, in degrees.
double radians(double degrees) {
  return degrees * kPi / 180.0;
}

struct Point {
  double x = 0;
  double y = 0;
};

Point on_circle(double radius, double degrees) {
  return {kCx + radius * std::sin(radians(degrees)), kCy - radius * std::cos(radians(degrees))};
}

double distance(double x, double y) {
  return std::hypot(x - kCx, y - kCy);
}

// Clockwise angle of a point from the top, in degrees, 0 to 360.
double angle_of(double x, double y) {
  const double a = std::atan2(x - kCx, kCy - y) * 180.0 / kPi;
  return a < 0 ? a + 360.0 : a;
}

// Difference a - b folded into -180..180.
double angle_between(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// A fixed sequence of pseudo-random numbers, so every build draws the same.
class Random {
 public:
  double next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
  }

 private:
  std::uint64_t state_ = 0x5eed1e55ULL;
};

void line(Point a, Point b, int colour) {
  SetColor(colour);
  Line(static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
       static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)));
}

void disc(Point c, double r, int colour) {
  for (int y = static_cast<int>(c.y - r - 1); y <= static_cast<int>(c.y + r + 1); ++y)
    for (int x = static_cast<int>(c.x - r - 1); x <= static_cast<int>(c.x + r + 1); ++x)
      if (std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) <= r) PutPixel(x, y, colour);
}

void ring(Point c, double r, double width, int colour) {
  for (int y = static_cast<int>(c.y - r - width - 1); y <= static_cast<int>(c.y + r + width + 1);
       ++y)
    for (int x = static_cast<int>(c.x - r - width - 1); x <= static_cast<int>(c.x + r + width + 1);
         ++x)
      if (std::abs(std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) - r) <= width / 2)
        PutPixel(x, y, colour);
}

// A filled polygon, even-odd rule, pixel centres inside.
void polygon(const std::vector<Point>& points, int colour) {
  double top = points[0].y;
  double bottom = points[0].y;
  for (const Point& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
    const double sy = y + 0.5;
    std::vector<double> cuts;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      if ((a.y <= sy) != (b.y <= sy)) cuts.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(cuts[i] - 0.5));
           x <= static_cast<int>(std::floor(cuts[i + 1] - 0.5)); ++x)
        PutPixel(x, y, colour);
  }
}

// ---------------------------------------------------------------------------
// Lettering

// A text as the device writes it, cut to its ink: 1 where a stroke is.
struct Ink {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> mask;

  bool at(double u, double v) const {
    const int x = static_cast<int>(std::floor(u));
    const int y = static_cast<int>(std::floor(v));
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return mask[static_cast<std::size_t>(y) * width + x] != 0;
  }
};

// Writes the text on the hidden second page and reads it back.
Ink ink_of(std::string_view text, int font, int size) {
  SetActivePage(1);
  SetBkColor(Black);
  ClearViewPort();
  SetTextStyle(font, HorizDir, size);
  SetColor(White);
  OutTextXY(16, 16, text);
  int x0 = kScreenWidth, y0 = kScreenHeight, x1 = -1, y1 = -1;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (GetPixel(x, y) != 0) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  Ink ink;
  if (x1 >= 0) {
    ink.width = x1 - x0 + 1;
    ink.height = y1 - y0 + 1;
    ink.mask.resize(static_cast<std::size_t>(ink.width) * ink.height);
    for (int y = 0; y < ink.height; ++y)
      for (int x = 0; x < ink.width; ++x)
        ink.mask[static_cast<std::size_t>(y) * ink.width + x] =
            GetPixel(x0 + x, y0 + y) != 0 ? 1 : 0;
  }
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetActivePage(0);
  return ink;
}

// How a text is set: the font and size it is written in, and how many of
// those pixels make one pixel of the picture.
struct Lettering {
  int font = DefaultFont;
  int size = 3;
  double shrink = 3.0;
};

constexpr Lettering kSmallCaps{DefaultFont, 3, 3.0};
constexpr Lettering kRoman{TriplexFont, 4, 2.0};

// Writes a text centred on the circle of `radius` at angle `centre`, upright
// as seen from outside the circle's lower or upper half: on the upper half
// it reads clockwise with its tops outwards, on the lower half anticlockwise
// with its tops inwards. The ink's corner is kept on whole pixels along and
// across the circle, so that text at the top or the bottom lands on the
// pixel grid exactly as the device writes it.
void arc_text(std::string_view text, Lettering how, double radius, double centre, int colour) {
  const Ink ink = ink_of(text, how.font, how.size);
  if (ink.width == 0) return;
  const double r = std::round(radius);
  const double c = std::fmod(centre + 360.0, 360.0);
  const double along = c > 90 && c < 270 ? -1.0 : 1.0;
  const double half_width = std::round(ink.width / how.shrink / 2);
  const double half_height = std::round(ink.height / how.shrink / 2);
  const double half_arc = (half_width + 1) / r * 180 / kPi;
  double left = kScreenWidth, top = kScreenHeight, right = 0, bottom = 0;
  for (int i = 0; i <= 16; ++i)
    for (double edge : {r - half_height - 1, r + half_height + 1}) {
      const Point p = on_circle(edge, c - half_arc + i * half_arc / 8);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  for (int y = static_cast<int>(top) - 1; y <= static_cast<int>(bottom) + 1; ++y)
    for (int x = static_cast<int>(left) - 1; x <= static_cast<int>(right) + 1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 3; ++sy)
        for (int sx = 0; sx < 3; ++sx) {
          const double px = x + (sx + 0.5) / 3;
          const double py = y + (sy + 0.5) / 3;
          const double arc = radians(angle_between(angle_of(px, py), c)) * r;
          const double u = (half_width + along * arc) * how.shrink;
          const double v = (half_height + along * (r - distance(px, py))) * how.shrink;
          if (ink.at(u, v)) ++hits;
        }
      if (hits >= 3) PutPixel(x, y, colour);
    }
}

// Writes a text in a straight line centred on (cx, cy), shrunk like arc text.
void straight_text(std::string_view text, Lettering how, double cx, double cy, int colour) {
  const Ink ink = ink_of(text, how.font, how.size);
  const double left = std::round(cx - ink.width / how.shrink / 2);
  const double top = std::round(cy - ink.height / how.shrink / 2);
  const int width = static_cast<int>(std::ceil(ink.width / how.shrink));
  const int height = static_cast<int>(std::ceil(ink.height / how.shrink));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 3; ++sy)
        for (int sx = 0; sx < 3; ++sx)
          if (ink.at((x + (sx + 0.5) / 3) * how.shrink, (y + (sy + 0.5) / 3) * how.shrink)) ++hits;
      if (hits >= 3) PutPixel(static_cast<int>(left) + x, static_cast<int>(top) + y, colour);
    }
}

// ---------------------------------------------------------------------------
// The spheres

// The colour of a point of the spheres' background, by its distance from
// the centre.
int sphere_fill(double d) {
  if (d < kTerra) return Green;
  if (d < kAqua) return Blue;
  if (d < kAer) return Cyan;
  if (d < kIgnis) return Red;
  if (d < kStarsInner) {
    const int band = static_cast<int>((d - kIgnis) / kPlanetBand);
    return band % 2 == 0 ? Blue : Black;
  }
  if (d < kStarsOuter) return Black;
  if (d < kMobileOuter) return Magenta;
  return -1;
}

void paint_spheres() {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x <= kRight; ++x) {
      const double d = distance(x + 0.5, y + 0.5);
      const int colour = sphere_fill(d);
      if (colour >= 0) PutPixel(x, y, colour);
    }
  const Point centre{kCx, kCy};
  for (double r : {kTerra, kAqua, kAer, kIgnis}) ring(centre, r, 1.0, LightGray);
  for (int i = 1; i < 7; ++i) ring(centre, kIgnis + i * kPlanetBand, 1.0, LightBlue);
  ring(centre, kStarsInner, 1.5, Yellow);
  ring(centre, kStarsOuter, 1.5, Yellow);
  ring(centre, kMobileOuter, 1.5, Yellow);
}

// A mountain with a snowy peak, standing on (x, y).
void mountain(double x, double y, double size) {
  polygon({{x - size, y}, {x, y - 1.4 * size}, {x + size, y}}, Brown);
  polygon(
      {{x - 0.35 * size, y - 0.9 * size}, {x, y - 1.4 * size}, {x + 0.35 * size, y - 0.9 * size}},
      White);
}

void tree(double x, double y) {
  line({x, y}, {x, y - 2}, Brown);
  disc({x + 0.5, y - 3.5}, 2.2, LightGreen);
}

// The Earth as the old maps show it: three lands parted by a T of waters
// inside the ring of the ocean, with hills and woods.
void draw_earth() {
  for (int y = static_cast<int>(kCy - kTerra); y <= static_cast<int>(kCy + kTerra); ++y)
    for (int x = static_cast<int>(kCx - kTerra); x <= static_cast<int>(kCx + kTerra); ++x) {
      const double dx = x + 0.5 - kCx;
      const double dy = y + 0.5 - kCy;
      if (std::hypot(dx, dy) >= kTerra) continue;
      if (std::abs(dy - 2) < 1.6 || (dy > 2 && std::abs(dx) < 1.6)) PutPixel(x, y, Blue);
    }
  mountain(kCx - 12, kCy - 1, 3.5);
  mountain(kCx - 6, kCy - 1, 2.5);
  mountain(kCx + 11, kCy - 1, 3);
  tree(kCx + 4, kCy - 1);
  tree(kCx - 11, kCy + 14);
  mountain(kCx - 7, kCy + 11, 3);
  mountain(kCx + 8, kCy + 12, 3.5);
  tree(kCx + 13, kCy + 9);
  straight_text("TERRA", kSmallCaps, kCx, kCy - 13, Yellow);
  // Waves on the water.
  for (int i = 0; i < 18; ++i) {
    const double a = i * 20.0 + 6;
    if (std::abs(angle_between(a, 180)) < 24) continue;
    for (double t = -4; t <= 4; t += 0.5) {
      const double r = (kTerra + kAqua) / 2 + 1.2 * std::sin(t * kPi / 4);
      const Point p = on_circle(r, a + t * 1.2);
      PutPixel(static_cast<int>(p.x), static_cast<int>(p.y), LightBlue);
    }
  }
}

// Tongues of flame from the sphere of fire.
void draw_fire() {
  for (int i = 0; i < 40; ++i) {
    const double a = i * 9.0;
    if (std::abs(angle_between(a, 180)) < 26) continue;
    const int colour = i % 2 == 0 ? Yellow : LightRed;
    const double h = i % 2 == 0 ? 9 : 6;
    polygon({on_circle(kAer + 1, a - 3.5), on_circle(kAer + 1 + h, a + 1.5),
             on_circle(kAer + 1, a + 3.5)},
            colour);
  }
}

// The air: small drifting clouds.
void draw_air() {
  for (int i = 0; i < 8; ++i) {
    const double a = 22.5 + i * 45;
    if (std::abs(angle_between(a, 180)) < 24) continue;
    for (int k = -1; k <= 1; ++k)
      disc(on_circle((kAqua + kAer) / 2 + (k == 0 ? 1 : 0), a + k * 3.2), k == 0 ? 2.8 : 2.0,
           LightCyan);
  }
}

// A planet as a small body on its sphere.
void draw_sun(Point c) {
  for (int i = 0; i < 12; ++i) {
    const double a = radians(i * 30.0);
    line({c.x + 4 * std::sin(a), c.y - 4 * std::cos(a)},
         {c.x + 7 * std::sin(a), c.y - 7 * std::cos(a)}, Yellow);
  }
  disc(c, 4.6, Yellow);
  disc({c.x - 1, c.y - 1}, 1.6, White);
}

void draw_moon(Point c, int shadow) {
  disc(c, 5.2, White);
  disc({c.x + 2.6, c.y - 1.2}, 4.6, shadow);
}

void draw_planet(Point c, int body, int light) {
  disc(c, 4.2, body);
  disc({c.x - 1.2, c.y - 1.2}, 1.5, light);
}

void draw_planets() {
  struct Planet {
    const char* name;
    int text;
    double at;  // where the body stands on its sphere
  };
  const std::array<Planet, 7> planets = {{{"LUNA", White, 232},
                                          {"MERCURIUS", LightCyan, 128},
                                          {"VENUS", LightGreen, 300},
                                          {"SOL", Yellow, 62},
                                          {"MARS", LightRed, 205},
                                          {"IUPITER", LightMagenta, 150},
                                          {"SATURNUS", LightGray, 318}}};
  for (std::size_t i = 0; i < planets.size(); ++i) {
    const double mid = kIgnis + (i + 0.5) * kPlanetBand;
    arc_text(planets[i].name, kSmallCaps, mid, 0, planets[i].text);
    const Point p = on_circle(mid, planets[i].at);
    const int fill = i % 2 == 0 ? Blue : Black;
    switch (i) {
      case 0:
        draw_moon(p, fill);
        break;
      case 1:
        draw_planet(p, LightGray, White);
        break;
      case 2:
        draw_planet(p, White, Yellow);
        break;
      case 3:
        draw_sun(p);
        break;
      case 4:
        draw_planet(p, Red, LightRed);
        break;
      case 5:
        draw_planet(p, LightMagenta, White);
        break;
      default:
        draw_planet(p, Brown, Yellow);
    }
  }
}

// The zodiac's signs as strokes in a box of 10 x 10 units, y downwards.
using Stroke = std::vector<Point>;
using Sign = std::vector<Stroke>;

Stroke arc_stroke(Point c, double r, double from, double to) {
  Stroke s;
  for (int i = 0; i <= 12; ++i) {
    const double a = radians(from + (to - from) * i / 12);
    s.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
  }
  return s;
}

std::array<Sign, 12> zodiac_signs() {
  return {{
      // Aries: the ram's horns.
      {{{5, 10}, {5, 4}}, arc_stroke({3, 3.5}, 2, 90, -150), arc_stroke({7, 3.5}, 2, 270, 510)},
      // Taurus: the bull's head and horns.
      {arc_stroke({5, 6.8}, 2.8, 0, 360), {{0.5, 0.5}, {2, 2.8}, {5, 4}, {8, 2.8}, {9.5, 0.5}}},
      // Gemini: the twins.
      {{{3.5, 1.5}, {3.5, 8.5}},
       {{6.5, 1.5}, {6.5, 8.5}},
       {{1, 0.8}, {5, 1.8}, {9, 0.8}},
       {{1, 9.2}, {5, 8.2}, {9, 9.2}}},
      // Cancer: the crab's claws.
      {arc_stroke({3, 3.5}, 1.6, 0, 360),
       {{3, 1.9}, {6, 1.4}, {9.5, 2.6}},
       arc_stroke({7, 6.5}, 1.6, 0, 360),
       {{7, 8.1}, {4, 8.6}, {0.5, 7.4}}},
      // Leo: the lion's mane and tail.
      {arc_stroke({2.6, 6.6}, 1.9, 0, 360),
       {{4, 5.4},
        {4, 2.5},
        {5.5, 1},
        {7.5, 1.4},
        {8.2, 3.5},
        {6.8, 6.5},
        {7, 8.8},
        {8, 9.5},
        {9.5, 8.8}}},
      // Virgo.
      {{{1, 2}, {1, 9}},
       {{1, 3}, {2.5, 1.8}, {4, 3}, {4, 9}},
       {{4, 3}, {5.5, 1.8}, {7, 3}, {7, 8}, {8.2, 9.6}},
       {{7, 6.5}, {8.6, 4.8}, {9.6, 5.8}, {8.6, 8}, {6.2, 9.6}}},
      // Libra: the scales.
      {{{0.5, 9}, {9.5, 9}},
       {{0.5, 6.8}, {3, 6.8}},
       arc_stroke({5, 4.8}, 2.8, 225, 495),
       {{7, 6.8}, {9.5, 6.8}}},
      // Scorpio: with the sting.
      {{{1, 2}, {1, 9}},
       {{1, 3}, {2.5, 1.8}, {4, 3}, {4, 9}},
       {{4, 3}, {5.5, 1.8}, {7, 3}, {7, 8.2}, {9.5, 9.6}},
       {{8, 9.6}, {9.6, 9.6}, {9.6, 8}}},
      // Sagittarius: the archer's arrow.
      {{{1, 9}, {9, 1}}, {{4.5, 1}, {9, 1}, {9, 5.5}}, {{2.5, 4.5}, {5.5, 7.5}}},
      // Capricornus.
      {{{0.5, 2}, {2, 5.5}, {3.5, 2}, {3.5, 8}},
       {{3.5, 2.5}, {5, 1.2}, {6.2, 3}, {6.2, 8.2}},
       arc_stroke({7.8, 7.4}, 1.6, -90, 250),
       {{6.2, 8.2}, {5.2, 9.8}}},
      // Aquarius: the waters.
      {{{0.5, 4}, {2.5, 2}, {4.5, 4}, {6.5, 2}, {8.5, 4}, {9.5, 3}},
       {{0.5, 8}, {2.5, 6}, {4.5, 8}, {6.5, 6}, {8.5, 8}, {9.5, 7}}},
      // Pisces: the two fishes.
      {arc_stroke({-1.5, 5}, 4.6, 30, 150),
       arc_stroke({11.5, 5}, 4.6, 210, 330),
       {{2.2, 5}, {7.8, 5}}},
  }};
}

void draw_sign(const Sign& sign, Point centre, double scale, int colour) {
  for (const Stroke& stroke : sign)
    for (std::size_t i = 0; i + 1 < stroke.size(); ++i) {
      const Point a{centre.x + (stroke[i].x - 5) * scale, centre.y + (stroke[i].y - 5) * scale};
      const Point b{centre.x + (stroke[i + 1].x - 5) * scale,
                    centre.y + (stroke[i + 1].y - 5) * scale};
      line(a, b, colour);
      line({a.x + 1, a.y}, {b.x + 1, b.y}, colour);
    }
}

// The sphere of the fixed stars: stars, the twelve houses of the zodiac with
// their signs and names, Aries on the left, going round anticlockwise.
void draw_fixed_stars() {
  Random random;
  for (int i = 0; i < 260; ++i) {
    const double a = random.next() * 360;
    const double r = kStarsInner + 3 + random.next() * (kStarsOuter - kStarsInner - 6);
    const Point p = on_circle(r, a);
    const double brightness = random.next();
    const int colour = brightness < 0.5 ? LightGray : brightness < 0.85 ? White : Yellow;
    PutPixel(static_cast<int>(p.x), static_cast<int>(p.y), colour);
  }
  const std::array<const char*, 12> names = {"ARIES",       "TAURUS",      "GEMINI",   "CANCER",
                                             "LEO",         "VIRGO",       "LIBRA",    "SCORPIO",
                                             "SAGITTARIUS", "CAPRICORNUS", "AQUARIUS", "PISCES"};
  const std::array<Sign, 12> signs = zodiac_signs();
  for (int k = 0; k < 12; ++k) {
    const double boundary = 270 + 30.0 * k;
    line(on_circle(kStarsInner, boundary), on_circle(kStarsOuter, boundary), Yellow);
    const double centre = 255 - 30.0 * k;
    const Point spot = on_circle(kStarsInner + 13, centre);
    disc(spot, 9, Blue);
    ring(spot, 9, 1.0, LightBlue);
    draw_sign(signs[k], {spot.x - 0.5, spot.y}, 1.25, Yellow);
    arc_text(names[k], kSmallCaps, kStarsOuter - 10, centre, LightCyan);
  }
}

// The first moved sphere, which turns all the others.
void draw_primum_mobile() {
  const double mid = (kStarsOuter + kMobileOuter) / 2;
  arc_text("PRIMUM MOBILE", kRoman, mid, 0, White);
  arc_text("PRIMUM MOBILE", kRoman, mid, 180, White);
  for (double a : {60.0, 90.0, 120.0, 240.0, 270.0, 300.0}) {
    const Point p = on_circle(mid, a);
    disc(p, 2.5, Yellow);
    disc(p, 1.0, White);
  }
}

// ---------------------------------------------------------------------------
// The outer heaven

// Rays of light from the outermost sphere into the heaven around it.
void draw_rays() {
  for (int i = 0; i < 144; ++i) {
    const double a = i * 2.5;
    const double short_of = i % 4 == 0 ? 0 : i % 2 == 0 ? 9 : 15;
    line(on_circle(kMobileOuter + 2, a), on_circle(kRaysOuter - short_of, a),
         i % 2 == 0 ? Yellow : Brown);
  }
}

// Stars of the heaven, scattered in the corners.
void draw_heaven_stars() {
  Random random;
  for (int i = 0; i < 500; ++i) {
    const int x = 4 + static_cast<int>(random.next() * (kRight - 8));
    const int y = 4 + static_cast<int>(random.next() * (kScreenHeight - 8));
    const double kind = random.next();
    if (distance(x, y) < kRaysOuter) continue;
    if (kind < 0.9) {
      PutPixel(x, y, kind < 0.6 ? DarkGray : LightGray);
    } else {
      PutPixel(x, y, White);
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        PutPixel(x + dx, y + dy, LightGray);
    }
  }
}

void cloud(Point c, double size) {
  const std::array<std::array<double, 3>, 7> puffs = {{{-1.7, 0.3, 0.8},
                                                       {-0.9, -0.2, 1.0},
                                                       {0.2, -0.4, 1.2},
                                                       {1.3, -0.1, 1.0},
                                                       {2.0, 0.35, 0.7},
                                                       {0.4, 0.4, 1.0},
                                                       {-0.8, 0.5, 0.8}}};
  for (const auto& p : puffs) disc({c.x + p[0] * size, c.y + p[1] * size}, p[2] * size, LightGray);
  for (const auto& p : puffs)
    disc({c.x + p[0] * size - 1, c.y + p[1] * size - 2}, p[2] * size - 2, White);
}

// An angel on a cloud, seen from the front with wings spread, blowing a
// trumpet towards the spheres: `facing` is +1 when it points to the right.
// (c.x, c.y) is the middle of the angel's shoulders.
void angel(Point c, int facing) {
  const double f = facing;
  auto at = [&](double x, double y) { return Point{c.x + x, c.y + y}; };
  for (int side : {-1, 1}) {
    const double s = side;
    polygon({at(3 * s, -4), at(13 * s, -17), at(25 * s, -26), at(27 * s, -16), at(23 * s, -4),
             at(16 * s, 8), at(5 * s, 6)},
            LightGray);
    polygon({at(4 * s, -3), at(13 * s, -15), at(24 * s, -23), at(25 * s, -16), at(21 * s, -5),
             at(15 * s, 5), at(6 * s, 4)},
            White);
    for (int k = 0; k < 4; ++k)
      line(at(8 * s, 0), at((15 + 2.5 * k) * s, -17 + 5.5 * k), LightGray);
  }
  cloud(at(0, 34), 11);
  // The robe, with its folds and belt.
  polygon({at(-5, -4), at(5, -4), at(12, 28), at(-12, 28)}, LightCyan);
  for (double x : {-5.0, 0.0, 5.0}) line(at(x * 0.4, 6), at(x, 27), Cyan);
  line(at(-6, 5), at(6, 5), Yellow);
  // The arms, holding the trumpet up to the mouth.
  polygon({at(3 * f, -4), at(7 * f, -3), at(12 * f, -11), at(9 * f, -13)}, LightCyan);
  polygon({at(-3 * f, -4), at(1 * f, -2), at(7 * f, -9), at(5 * f, -11)}, LightCyan);
  // Halo, hair and face.
  disc(at(0, -11), 8, Yellow);
  disc(at(0, -11), 6.5, Black);
  disc(at(0, -11), 5, Brown);
  disc(at(1.2 * f, -10), 4, White);
  // The trumpet.
  line(at(4 * f, -10), at(26 * f, -19), Yellow);
  line(at(4 * f, -9), at(26 * f, -18), Yellow);
  polygon({at(25 * f, -19), at(32 * f, -25), at(32 * f, -11)}, Yellow);
}

void draw_heaven() {
  draw_heaven_stars();
  angel({58, 66}, 1);
  angel({kRight - 58.0, 66}, -1);
  angel({58, kScreenHeight - 92.0}, 1);
  angel({kRight - 58.0, kScreenHeight - 92.0}, -1);
  straight_text("COELUM", kRoman, 50, 18, Yellow);
  straight_text("EMPYREUM", kRoman, kRight - 58.0, 18, Yellow);
}

void draw_frame() {
  SetColor(Brown);
  Rectangle(0, 0, kRight, kScreenHeight - 1);
  SetColor(Yellow);
  Rectangle(2, 2, kRight - 2, kScreenHeight - 3);
}

void draw_picture() {
  SetBkColor(Black);
  ClearViewPort();
  SetViewPort(0, 0, kRight, kScreenHeight - 1, ClipOn);
  draw_heaven();
  draw_rays();
  paint_spheres();
  draw_earth();
  draw_air();
  draw_fire();
  arc_text("AQUA", kSmallCaps, (kTerra + kAqua) / 2, 180, White);
  arc_text("AER", kSmallCaps, (kAqua + kAer) / 2, 180, Blue);
  arc_text("IGNIS", kSmallCaps, (kAer + kIgnis) / 2, 180, Yellow);
  draw_planets();
  draw_fixed_stars();
  draw_primum_mobile();
  draw_frame();
  SetViewPort(0, 0, kScreenWidth - 1, kScreenHeight - 1, ClipOn);
}

// Rows per chunk: three chunks cover the screen, each well under the
// loader's 65,520 bytes.
constexpr int kChunkRows = 160;

bool write_picture(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  std::vector<std::uint8_t> image;
  for (int top = 0; top < kScreenHeight; top += kChunkRows) {
    const int bottom = top + kChunkRows - 1;
    const std::uint32_t size = ImageSize(0, top, kScreenWidth - 1, bottom);
    image.assign(size, 0);
    GetImage(0, top, kScreenWidth - 1, bottom, image.data());
    const std::array<std::uint8_t, 4> head = {
        static_cast<std::uint8_t>(top & 0xFF), static_cast<std::uint8_t>(top >> 8),
        static_cast<std::uint8_t>(size & 0xFF), static_cast<std::uint8_t>(size >> 8)};
    out.write(reinterpret_cast<const char*>(head.data()), head.size());
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(size));
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: world_picture_generator OUTPUT.pic [PREVIEW.png]\n";
    return 2;
  }
  vpc::HeadlessBackend backend;
  const vpc::Run run(backend);
  int driver = VGA;
  int mode = VGAHi;
  InitGraph(driver, mode, "");
  draw_picture();

  int status = 0;
  if (!write_picture(argv[1])) {
    std::cerr << "world_picture_generator: cannot write " << argv[1] << "\n";
    status = 1;
  }
  std::string error;
  std::vector<std::uint8_t> png;
  if (argc == 3 &&
      (!vpc::encode_shot_png(vpc::shot_picture(vpc::ShotKind::Screen).pixels, png, error) ||
       !vpc::write_file_replacing(argv[2], png, error))) {
    std::cerr << "world_picture_generator: " << argv[2] << ": " << error << "\n";
    status = 1;
  }
  return status;
}
