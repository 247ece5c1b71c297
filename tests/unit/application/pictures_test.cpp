// The built-in pictures as compiled into the program: sizes, the disc shapes
// and the colours of the planet symbols, the bevel of the key button.
#include "application/pictures/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graphics_toolkit/button_picture.h"
#include "platform/interface/image_format.h"

namespace {

// A picture unpacked from the device's image format into colour numbers.
struct Decoded {
  int width = 0;
  int height = 0;
  // Row by row from the top left, width * height entries, each a colour number from 0 to 15 with 0
  // as background.
  std::vector<int> pixels;

  // Does no range check: an x beyond the width would silently read from the next row, so callers
  // stay within width and height.
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

  // Counts pixels wherever they lie in the row; whether they form one unbroken run has to be
  // checked separately.
  int filled_in_row(int y) const {
    int count = 0;
    for (int x = 0; x < width; ++x) count += at(x, y) != 0;
    return count;
  }

  std::set<int> colours() const {
    std::set<int> used;
    for (int c : pixels)
      if (c != 0) used.insert(c);
    return used;
  }
};

// Each row is stored as one strip of bits per plane, and a pixel's colour is put together from its
// bit in every plane. Colour 14, for example, is set in intensity (8), red (4) and green (2) but
// not in blue.
Decoded decode(const std::uint8_t* image) {
  Decoded d;
  d.width = image_format::width(image);
  d.height = image_format::height(image);
  // The zeros are needed because the planes are only ORed in.
  d.pixels.assign(static_cast<std::size_t>(d.width * d.height), 0);
  const std::size_t plane = image_format::plane_bytes(d.width);
  for (int y = 0; y < d.height; ++y)
    for (int p = 0; p < image_format::kPlanes; ++p) {
      // Planes in the order intensity, red, green, blue.
      const int bit = 8 >> p;
      // Skips the header, then the planes of the rows above and the earlier planes of this row:
      // for y = 2 and p = 1 that is 2 * 4 + 1 = 9 strips.
      const std::uint8_t* row = image + image_format::kHeaderBytes +
                                (static_cast<std::size_t>(y) * image_format::kPlanes + p) * plane;
      // The leftmost pixel is the highest bit of its byte: x = 9 is mask 0x40 in byte 1.
      for (int x = 0; x < d.width; ++x)
        if (row[x / 8] & (0x80 >> (x % 8)))
          d.pixels[static_cast<std::size_t>(y * d.width + x)] |= bit;
    }
  return d;
}

struct Expected {
  const char* name;
  const std::uint8_t* image;
  int width;
  int height;
  std::set<int> colours;  // besides the background; empty: not checked
};

// The table is built at the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<Expected>& expected_pictures() {
  static const std::vector<Expected> table = {
      {"P01", pictures::P01, 8, 11, {15}},
      {"P02", pictures::P02, 12, 12, {14, 8}},
      {"P03", pictures::P03, 11, 11, {14, 15}},
      {"P11", pictures::P11, 9, 10, {15}},
      {"P12", pictures::P12, 11, 15, {10, 2}},
      {"P13", pictures::P13, 11, 11, {10, 15}},
      {"P21", pictures::P21, 8, 11, {15}},
      {"P22", pictures::P22, 11, 12, {11, 9}},
      {"P23", pictures::P23, 11, 11, {11, 15}},
      {"P31", pictures::P31, 10, 10, {15}},
      {"P32", pictures::P32, 14, 13, {12, 14}},
      {"P33", pictures::P33, 11, 11, {12, 14}},
      {"P41", pictures::P41, 8, 10, {15}},
      {"P42", pictures::P42, 11, 12, {13, 15}},
      {"P43", pictures::P43, 11, 11, {13, 15}},
      // Mercury, Jupiter and Saturn, in their trace colours: LightGray with
      // DarkGray and White, Brown with Yellow, LightMagenta with White.
      {"P51", pictures::P51, 17, 10, {15}},
      {"P52", pictures::P52, 11, 15, {7, 8}},
      {"P53", pictures::P53, 11, 11, {7, 15}},
      {"P61", pictures::P61, 8, 10, {15}},
      {"P62", pictures::P62, 12, 14, {6}},
      {"P63", pictures::P63, 11, 11, {6, 14}},
      {"P71", pictures::P71, 15, 11, {15}},
      {"P72", pictures::P72, 12, 13, {13}},
      {"P73", pictures::P73, 11, 11, {13, 15}},
      {"BAY", pictures::BAY, 37, 33, {}},
      {"HOH", pictures::HOH, 39, 37, {}},
      {"ORBITANDUS", pictures::ORBITANDUS, 201, 221, {}},
      {"BALK1", pictures::BALK1, 58, 18, {7, 8, 15}},
      {"BALK1_EN", pictures::BALK1_EN, 58, 18, {7, 8, 15}},
  };
  return table;
}

TEST(Pictures, HaveTheirSizeAndColours) {
  for (const Expected& e : expected_pictures()) {
    SCOPED_TRACE(e.name);
    const Decoded d = decode(e.image);
    EXPECT_EQ(d.width, e.width);
    EXPECT_EQ(d.height, e.height);
    // Pictures without a colour list still have their size checked above.
    if (e.colours.empty()) continue;
    EXPECT_EQ(d.colours(), e.colours);
  }
}

TEST(Pictures, FilledDiscsAreNineAcrossBelowTwoBlankRows) {
  // Filled pixels per row, indexed by y, so it needs an entry for each of the 11 rows of these
  // pictures.
  const std::vector<int> rows = {0, 0, 5, 7, 9, 9, 9, 9, 7, 5, 0};
  for (const auto& [name, image] :
       std::vector<std::pair<std::string, const std::uint8_t*>>{{"P03", pictures::P03},
                                                                {"P13", pictures::P13},
                                                                {"P23", pictures::P23},
                                                                {"P33", pictures::P33},
                                                                {"P43", pictures::P43},
                                                                {"P53", pictures::P53},
                                                                {"P63", pictures::P63}}) {
    SCOPED_TRACE(name);
    const Decoded d = decode(image);
    for (int y = 0; y < d.height; ++y) {
      ASSERT_EQ(d.filled_in_row(y), rows[static_cast<std::size_t>(y)]) << "row " << y;
      // Centred: the run starts where it leaves equal margins.
      const int start = (d.width - rows[static_cast<std::size_t>(y)]) / 2;
      // Together with the count above this rules out gaps and strays: 5 filled pixels in a width
      // of 11 must be exactly columns 3 to 7.
      for (int x = start; x < start + rows[static_cast<std::size_t>(y)]; ++x)
        EXPECT_NE(d.at(x, y), 0) << "x " << x << " row " << y;
    }
  }
}

// Saturn's disc is the others' with its ring: a White row across its
// middle, on the body's row, one pixel beyond the disc on each side.
TEST(Pictures, SaturnsDiscCarriesItsRing) {
  const Decoded d = decode(pictures::P73);
  // Differs from the plain discs only in row 6, where the ring fills all 11 columns instead of 9.
  const std::vector<int> rows = {0, 0, 5, 7, 9, 9, 11, 9, 7, 5, 0};
  for (int y = 0; y < d.height; ++y) {
    EXPECT_EQ(d.filled_in_row(y), rows[static_cast<std::size_t>(y)]) << "row " << y;
    for (int x = 0; x < d.width; ++x) {
      if (d.at(x, y) != 0) {
        EXPECT_EQ(d.at(x, y), y == 6 ? 15 : 13) << x << ", " << y;
      }
    }
  }
}

TEST(Pictures, PlanetBSignIsItsDiscOneRowLower) {
  // The sign is 11 by 12 and the disc 11 by 11, so one blank row on top leaves room for every disc
  // row at y + 1.
  const Decoded sign = decode(pictures::P42);
  const Decoded disc = decode(pictures::P43);
  for (int x = 0; x < sign.width; ++x) EXPECT_EQ(sign.at(x, 0), 0);
  for (int y = 0; y < disc.height; ++y)
    for (int x = 0; x < disc.width; ++x)
      EXPECT_EQ(sign.at(x, y + 1), disc.at(x, y)) << x << ", " << y;
}

TEST(Pictures, SunSignHasItsCentreMarkInTheDiscsMiddleRows) {
  const Decoded d = decode(pictures::P02);
  // The bounds start inverted so that the first filled row sets both.
  int top = d.height, bottom = -1, widest = 0;
  for (int y = 0; y < d.height; ++y) {
    if (d.filled_in_row(y) == 0) continue;
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    int first = d.width, last = -1;
    for (int x = 0; x < d.width; ++x)
      if (d.at(x, y) != 0) first = std::min(first, x), last = std::max(last, x);
    // Measured from the first to the last filled pixel, so background inside the sign does not
    // make it narrower.
    widest = std::max(widest, last - first + 1);
  }
  EXPECT_EQ(widest, 10);
  EXPECT_EQ(bottom - top + 1, 10);
  // With 10 rows there are two middle ones and the division gives the upper: top 1 and bottom 10
  // give 5, and the mark fills rows 5 and 6.
  const int middle = (top + bottom) / 2;
  for (int y = 0; y < d.height; ++y) {
    int grey = 0;
    for (int x = 0; x < d.width; ++x) {
      if (d.at(x, y) != 8) continue;
      ++grey;
      // A mark pixel needs background on at least one side, or it would merge with the disc.
      EXPECT_TRUE((x > 0 && d.at(x - 1, y) == 0) || (x + 1 < d.width && d.at(x + 1, y) == 0))
          << "no background beside " << x;
    }
    EXPECT_EQ(grey, y == middle || y == middle + 1 ? 1 : 0) << "row " << y;
  }
}

TEST(Pictures, ButtonsAreBevelledWithCentredText) {
  for (const std::uint8_t* button : {pictures::BALK1, pictures::BALK1_EN}) {
    const Decoded d = decode(button);
    // White along the top and DarkGray along the bottom, shifted by two: at width 58 columns 0 to
    // 55 above and 2 to 57 below. The corners where light and shade meet stay unchecked.
    for (int x = 0; x < d.width - 2; ++x) {
      EXPECT_EQ(d.at(x, 0), 15);
      EXPECT_EQ(d.at(x + 2, d.height - 1), 8);
    }
    for (int y = 0; y < d.height - 2; ++y) {
      EXPECT_EQ(d.at(0, y), 15);
      EXPECT_EQ(d.at(d.width - 1, y + 2), 8);
    }
    // The box around all pixels of colour 0, which are the lettering here.
    int left = d.width, right = -1, top = d.height, bottom = -1;
    for (int y = 0; y < d.height; ++y)
      for (int x = 0; x < d.width; ++x)
        if (d.at(x, y) == 0) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    // Without lettering the bounds would stay at 58 and -1, whose sum 57 equals width - 1, and the
    // centring check below would pass on an empty button.
    ASSERT_GE(right, 0);
    // left + right - (width - 1) is the left margin minus the right one. A difference of 1 is
    // allowed, since lettering of odd width cannot be centred exactly in 58 columns.
    EXPECT_LE(std::abs((left + right) - (d.width - 1)), 1);
    EXPECT_LE(std::abs((top + bottom) - (d.height - 1)), 1);
  }
}

}  // namespace
