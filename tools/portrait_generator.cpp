// Draws the title portrait, an armillary sphere on a brass stand under a
// starry sky, and writes it as pixel art for pixel_art_compiler.
//
// The sphere is modelled in 3D: its rings are sampled densely, projected
// orthographically into a depth buffer and shaded from one light with
// ordered dithering over short colour ramps of the 16-colour palette. Parts
// that pass in front of others get a black rim, so the rings stay apart at
// this small size. Everything is fixed, so every build draws the same picture.
//
// usage: portrait_generator OUTPUT.txt
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <vector>

#include "platform/interface/graphics_device.h"

namespace {

constexpr int kWidth = 201;
constexpr int kHeight = 221;
constexpr double kPi = std::numbers::pi;

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator*(double s, Vec a) {
  return {s * a.x, s * a.y, s * a.z};
}
double dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec unit(Vec a) {
  return (1.0 / std::sqrt(dot(a, a))) * a;
}

// Dark to bright; shading picks a place on the ramp and dithers between
// neighbouring entries.
using Ramp = std::vector<int>;
const Ramp kBrass = {Black, Red, Brown, Yellow, White};
const Ramp kSilver = {Black, DarkGray, LightGray, White};
const Ramp kZodiac = {Black, Blue, Cyan, LightCyan, White};
const Ramp kOcean = {Black, Blue, LightBlue, LightCyan};
const Ramp kLand = {Black, Green, LightGreen, Yellow};
const Ramp kWood = {Black, Red, Brown};

constexpr std::array<int, 16> kBayer = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

int dithered(const Ramp& ramp, double level, int x, int y) {
  const double place = std::clamp(level, 0.0, 1.0) * static_cast<double>(ramp.size() - 1);
  const int low = static_cast<int>(place);
  if (low >= static_cast<int>(ramp.size()) - 1) return ramp.back();
  const double threshold = (kBayer[(y % 4) * 4 + x % 4] + 0.5) / 16.0;
  return place - low > threshold ? ramp[low + 1] : ramp[low];
}

// Light from the upper left, somewhat in front.
const Vec kLight = unit({-0.55, 0.6, 0.6});

// Diffuse light with a little ambient and a highlight, for a normal in view
// space (z towards the viewer).
double lit(Vec normal, double shine) {
  const double diffuse = std::max(0.0, dot(normal, kLight));
  const Vec half = unit(kLight + Vec{0, 0, 1});
  const double highlight = std::pow(std::max(0.0, dot(normal, half)), 24.0);
  return 0.12 + 0.7 * diffuse + shine * highlight;
}

class Canvas {
 public:
  Canvas()
      : colour_(kWidth * kHeight, Black),
        depth_(kWidth * kHeight, -1e9),
        part_(kWidth * kHeight, 0) {}

  // Keeps the nearest sample of each pixel.
  void plot(int x, int y, double z, int part, int colour) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    const int i = y * kWidth + x;
    if (z < depth_[i]) return;
    depth_[i] = z;
    part_[i] = part;
    colour_[i] = colour;
  }

  // A black rim on a part where another part passes in front of it.
  void rim_overlaps() {
    std::vector<int> result = colour_;
    for (int y = 1; y < kHeight - 1; ++y)
      for (int x = 1; x < kWidth - 1; ++x) {
        const int i = y * kWidth + x;
        if (part_[i] == 0) continue;
        for (int j : {i - 1, i + 1, i - kWidth, i + kWidth})
          if (part_[j] != 0 && part_[j] != part_[i] && depth_[j] > depth_[i] + 2.0)
            result[i] = Black;
      }
    colour_ = result;
  }

  int at(int x, int y) const { return colour_[y * kWidth + x]; }

 private:
  std::vector<int> colour_;
  std::vector<double> depth_;
  std::vector<int> part_;
};

// Part numbers for the overlap rims; 0 is the sky.
enum Part : int {
  kSky = 0,
  kTable,
  kStand,
  kMeridian,
  kEcliptic,
  kEquator,
  kTropics,
  kColures,
  kPolarCircles,
  kAxis,
  kEarth,
};

// The sphere's centre on the picture and the view: turned about the vertical
// and seen a little from above.
constexpr double kCentreX = 100.0;
constexpr double kCentreY = 92.0;

Vec to_view(Vec w) {
  const double yaw = -0.5, pitch = 0.25;
  const Vec turned = {w.x * std::cos(yaw) + w.z * std::sin(yaw), w.y,
                      -w.x * std::sin(yaw) + w.z * std::cos(yaw)};
  return {turned.x, turned.y * std::cos(pitch) - turned.z * std::sin(pitch),
          turned.y * std::sin(pitch) + turned.z * std::cos(pitch)};
}

// Plots a point in view space with the colour its light level dithers to
// at the pixel it falls on.
void plot_lit(Canvas& canvas, Vec v, int part, const Ramp& ramp, double level) {
  const int x = static_cast<int>(std::lround(kCentreX + v.x));
  const int y = static_cast<int>(std::lround(kCentreY - v.y));
  canvas.plot(x, y, v.z, part, dithered(ramp, level, x, y));
}

// A circle of the sphere: centre, radius and the two unit vectors of its plane.
struct Circle {
  Vec centre;
  double radius;
  Vec u, v;
};

Vec along(const Circle& c, double t) {
  return std::cos(t) * c.u + std::sin(t) * c.v;
}

// A flat ring lying in the circle's plane, `width` wide radially, with
// graduation ticks every `tick` radians on its outer half.
void flat_ring(Canvas& canvas, const Circle& c, double width, double tick, int part,
               const Ramp& ramp) {
  const Vec normal = unit(to_view(cross(c.u, c.v)));
  const Vec facing = normal.z >= 0 ? normal : -1.0 * normal;
  const double level = lit(facing, 0.6);
  for (double t = 0; t < 2 * kPi; t += 0.25 / c.radius)
    for (double s = -width / 2; s <= width / 2; s += 0.3) {
      const Vec p = to_view(c.centre + (c.radius + s) * along(c, t));
      double shade = level + 0.18 * std::sin(3.0 * t + 1.0);
      if (s < -width / 2 + 0.6 || s > width / 2 - 0.6) shade *= 0.55;
      if (tick > 0 && s > 0 && std::fmod(t + tick / 2, tick) < 0.018) shade *= 0.3;
      plot_lit(canvas, p, part, ramp, shade);
    }
}

// A band standing across the circle's plane, `width` wide, like the hoop of
// a sieve; marks every `tick` radians.
void band(Canvas& canvas, const Circle& c, double width, double tick, int part, const Ramp& ramp) {
  const Vec axis = unit(cross(c.u, c.v));
  for (double t = 0; t < 2 * kPi; t += 0.25 / c.radius) {
    const Vec radial = to_view(along(c, t));
    const bool outer = radial.z >= 0;
    const double level = lit(outer ? radial : -1.0 * radial, 0.8) * (outer ? 1.0 : 0.6);
    const bool mark = tick > 0 && std::fmod(t + tick / 2, tick) < 0.03;
    for (double s = -width / 2; s <= width / 2; s += 0.3) {
      const Vec p = to_view(c.centre + c.radius * along(c, t) + s * axis);
      double shade = level;
      if (s < -width / 2 + 0.6 || s > width / 2 - 0.6) shade *= 0.5;
      if (mark) shade *= 0.25;
      plot_lit(canvas, p, part, ramp, shade);
    }
  }
}

// A thin round hoop: a torus of small cross-section radius.
void hoop(Canvas& canvas, const Circle& c, double thickness, int part, const Ramp& ramp) {
  const Vec axis = unit(cross(c.u, c.v));
  for (double t = 0; t < 2 * kPi; t += 0.25 / c.radius)
    for (double b = 0; b < 2 * kPi; b += 0.4) {
      const Vec out = along(c, t);
      const Vec normal = std::cos(b) * out + std::sin(b) * axis;
      const Vec p = to_view(c.centre + c.radius * out + thickness * normal);
      const Vec n = to_view(normal);
      if (n.z < 0) continue;
      plot_lit(canvas, p, part, ramp, lit(n, 0.9));
    }
}

// A ball, for the Earth and the knobs at the poles; `surface` gives the
// ramp for each point of the ball from its normal in view space.
template <typename Surface>
void ball(Canvas& canvas, Vec centre, double radius, int part, Surface surface) {
  const Vec c = to_view(centre);
  for (int y = static_cast<int>(kCentreY - c.y - radius) - 1;
       y <= static_cast<int>(kCentreY - c.y + radius) + 1; ++y)
    for (int x = static_cast<int>(kCentreX + c.x - radius) - 1;
         x <= static_cast<int>(kCentreX + c.x + radius) + 1; ++x) {
      const double dx = (x - (kCentreX + c.x)) / radius;
      const double dy = ((kCentreY - c.y) - y) / radius;
      const double rr = dx * dx + dy * dy;
      if (rr > 1.0) continue;
      const Vec n = {dx, dy, std::sqrt(1.0 - rr)};
      canvas.plot(x, y, c.z + radius * n.z, part, dithered(surface(n), lit(n, 0.7), x, y));
    }
}

// A rod between two model points.
void rod(Canvas& canvas, Vec from, Vec to, double radius, int part, const Ramp& ramp) {
  const Vec a = to_view(from), b = to_view(to);
  const Vec d = b - a;
  const double length = std::sqrt(dot(d, d));
  const Vec along_rod = (1.0 / length) * d;
  const Vec side = unit(cross(along_rod, {0, 0, 1}));
  for (double t = 0; t <= length; t += 0.3)
    for (double s = -radius; s <= radius; s += 0.3) {
      const Vec n = unit((s / radius) * side +
                         Vec{0, 0, std::sqrt(std::max(0.0, 1 - s * s / (radius * radius)))});
      const Vec p = a + t * along_rod + s * side + Vec{0, 0, radius * n.z};
      plot_lit(canvas, p, part, ramp, lit(n, 0.8));
    }
}

// Continents from a few crossed waves over longitude and latitude.
bool land(double longitude, double latitude) {
  const double v = std::sin(2.0 * longitude + 0.5) * std::cos(3.0 * latitude) +
                   0.6 * std::sin(5.0 * longitude - 1.3 * latitude + 2.0) +
                   0.4 * std::cos(3.0 * longitude + 4.0 * latitude);
  return v > 0.2;
}

// A lathe-turned body in picture coordinates: `profile` gives the radius for
// each row from `top` to `bottom`; shading follows a vertical cylinder.
template <typename Profile>
void turned(Canvas& canvas, double axis_x, int top, int bottom, double depth, int part,
            const Ramp& ramp, Profile profile) {
  for (int y = top; y <= bottom; ++y) {
    const double r = profile(y);
    if (r <= 0) continue;
    for (int x = static_cast<int>(std::floor(axis_x - r));
         x <= static_cast<int>(std::ceil(axis_x + r)); ++x) {
      const double dx = (x - axis_x) / r;
      if (std::abs(dx) > 1.0) continue;
      const Vec n = {dx, 0.15, std::sqrt(std::max(0.0, 1 - dx * dx))};
      canvas.plot(x, y, depth, part, dithered(ramp, lit(unit(n), 0.9), x, y));
    }
  }
}

// A small pseudo-random generator, so the stars fall the same every build.
class Scatter {
 public:
  std::uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint32_t state_ = 20240611u;
};

void sky(Canvas& canvas) {
  Scatter scatter;
  constexpr std::array<int, 6> kStarColours = {White,    LightGray, DarkGray,
                                               DarkGray, LightCyan, Yellow};
  for (int i = 0; i < 150; ++i) {
    const int x = scatter.below(kWidth), y = scatter.below(178);
    canvas.plot(x, y, -1e8, kSky, kStarColours[scatter.below(6)]);
  }
  // A few bright stars with rays.
  constexpr std::array<std::array<int, 2>, 6> kBright = {
      {{18, 20}, {182, 58}, {30, 128}, {168, 150}, {60, 12}, {14, 172}}};
  for (const auto& star : kBright) {
    const int x = star[0], y = star[1];
    canvas.plot(x, y, -1e7, kSky, White);
    for (int d : {-1, 1}) {
      canvas.plot(x + d, y, -1e7, kSky, LightCyan);
      canvas.plot(x, y + d, -1e7, kSky, LightCyan);
      canvas.plot(x + 2 * d, y, -1e7, kSky, Blue);
      canvas.plot(x, y + 2 * d, -1e7, kSky, Blue);
    }
  }
  // The crescent moon in the upper right corner.
  for (int y = 8; y <= 40; ++y)
    for (int x = 160; x <= 198; ++x) {
      const double a = std::hypot(x - 180.0, y - 24.0), b = std::hypot(x - 186.0, y - 20.0);
      if (a <= 13.0 && b > 11.5)
        canvas.plot(x, y, -1e6, kSky,
                    dithered(kSilver, 0.55 + (180.0 - x) / 40.0 + (24.0 - y) / 60.0, x, y));
    }
}

// The table the instrument stands on, with its front edge at the bottom.
void table(Canvas& canvas) {
  for (int y = 196; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      double level = 0.8 + 0.2 * std::sin(x * 0.09 + std::sin(y * 0.7) * 2.0);
      if (y >= 212) level = 0.5;
      if (y == 212) level = 1.0;
      if (y == 196) level = 0.3;
      canvas.plot(x, y, -1e5, kTable, dithered(kWood, level, x, y));
    }
}

void stand(Canvas& canvas) {
  // Base plate and the turned column up to the cradle under the meridian ring.
  turned(canvas, kCentreX, 164, 204, 0.0, kStand, kBrass, [](int y) {
    if (y < 170) return 7.0 - (y - 164) * 0.5;                        // cradle
    if (y < 176) return 4.0;                                          // neck
    if (y < 182) return 4.0 + std::sin((y - 176) / 6.0 * kPi) * 6.0;  // knop
    if (y < 192) return 4.5 + (y - 182) * 0.35;                       // stem flaring down
    if (y < 196) return 9.0 + (y - 192) * 2.0;                        // foot
    if (y < 200) return 26.0;                                         // base plate,
    if (y < 204) return 28.0;                                         // stepped
    return 0.0;
  });
}

void sphere(Canvas& canvas) {
  const double tilt = 40.0 * kPi / 180.0;
  const double obliquity = 23.4 * kPi / 180.0;
  const Vec pole = {std::sin(tilt), std::cos(tilt), 0};
  const Vec e1 = {std::cos(tilt), -std::sin(tilt), 0};
  const Vec e2 = {0, 0, 1};

  // The meridian ring, held by the stand, graduated in degrees of ten.
  flat_ring(canvas, {{0, 0, 0}, 70.0, {1, 0, 0}, {0, 1, 0}}, 7.0, kPi / 18, kMeridian, kBrass);

  const double r = 60.0;
  band(canvas, {{0, 0, 0}, r, e1, e2}, 5.0, 0.0, kEquator, kBrass);
  const Vec ecliptic_normal = std::cos(obliquity) * pole + std::sin(obliquity) * e1;
  const Vec ecliptic_u = unit(cross(ecliptic_normal, e2));
  band(canvas, {{0, 0, 0}, r, ecliptic_u, unit(cross(ecliptic_normal, ecliptic_u))}, 9.0, kPi / 6,
       kEcliptic, kZodiac);
  for (double side : {-1.0, 1.0}) {
    const double h = r * std::sin(obliquity);
    hoop(canvas, {side * h * pole, r * std::cos(obliquity), e1, e2}, 1.2, kTropics, kBrass);
    const double hp = r * std::cos(obliquity);
    hoop(canvas, {side * hp * pole, r * std::sin(obliquity), e1, e2}, 1.0, kPolarCircles, kBrass);
  }
  for (double phase : {0.7, 0.7 + kPi / 2}) {
    const Vec across = std::cos(phase) * e1 + std::sin(phase) * e2;
    hoop(canvas, {{0, 0, 0}, r, pole, across}, 1.3, kColures, kSilver);
  }

  rod(canvas, -73.0 * pole, 73.0 * pole, 1.6, kAxis, kSilver);
  for (double side : {-1.0, 1.0})
    ball(canvas, side * 75.0 * pole, 3.2, kAxis, [](Vec) -> const Ramp& { return kBrass; });

  const Vec view_pole = to_view(pole);
  const Vec view_e1 = to_view(e1);
  const Vec view_e2 = to_view(e2);
  ball(canvas, {0, 0, 0}, 15.0, kEarth, [&](Vec n) -> const Ramp& {
    // n is in view space; take it back to the Earth's own frame.
    const double up = dot(n, view_pole);
    const double longitude = std::atan2(dot(n, view_e2), dot(n, view_e1));
    const double latitude = std::asin(std::clamp(up, -1.0, 1.0));
    if (std::abs(latitude) > 1.25) return kSilver;
    return land(longitude, latitude) ? kLand : kOcean;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: portrait_generator OUTPUT.txt\n";
    return 2;
  }
  Canvas canvas;
  sky(canvas);
  table(canvas);
  stand(canvas);
  sphere(canvas);
  canvas.rim_overlaps();

  std::ofstream out(argv[1]);
  out << "# The title portrait, drawn by portrait_generator.\n"
      << "picture ORBITANDUS " << kWidth << " " << kHeight << "\n";
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) out << ".123456789ABCDEF"[canvas.at(x, y)];
    out << "\n";
  }
  if (!out) {
    std::cerr << argv[1] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
