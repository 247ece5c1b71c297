// The splash screen's globe sheet and the collection logo: sizes, the cell
// grid the splash animation copies from, and the seam between the logo's
// globe and the first frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "application/pictures/pictures.h"
#include "mouse_toolkit/globe_pictures.h"

namespace {

constexpr int kCell = 62;
constexpr int kCopied = 63;
constexpr int kFrames = 48;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<int> pixels;

  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Header: width - 1, height - 1 (little endian); per row the planes
// intensity, red, green, blue, leftmost pixel in the top bit.
Picture decode(const std::uint8_t* image) {
  Picture p;
  p.width = (image[0] | (image[1] << 8)) + 1;
  p.height = (image[2] | (image[3] << 8)) + 1;
  const int plane = (p.width + 7) / 8;
  const std::uint8_t* row = image + 4;
  for (int y = 0; y < p.height; ++y, row += 4 * plane) {
    for (int x = 0; x < p.width; ++x) {
      int colour = 0;
      for (int k = 0; k < 4; ++k)
        if (row[k * plane + x / 8] & (0x80 >> (x % 8))) colour |= 8 >> k;
      p.pixels.push_back(colour);
    }
  }
  return p;
}

// The sheet as the splash screen builds it on its hidden page: PK1 at row 0,
// then PK2 at row 186 over PK1's last two rows.
Picture sheet() {
  Picture upper = decode(pictures::PK1);
  Picture lower = decode(pictures::PK2);
  Picture s{upper.width, 186 + lower.height, {}};
  s.pixels.assign(upper.pixels.begin(), upper.pixels.begin() + 186 * upper.width);
  s.pixels.insert(s.pixels.end(), lower.pixels.begin(), lower.pixels.end());
  return s;
}

// The 63 x 63 block the splash screen copies for frame k.
std::vector<int> copied_block(const Picture& s, int k) {
  std::vector<int> block;
  for (int y = 0; y < kCopied; ++y)
    for (int x = 0; x < kCopied; ++x)
      block.push_back(s.at(kCell * (k % 10) + x, kCell * (k / 10) + y));
  return block;
}

TEST(GlobePictures, SizesAndTheOverlapOfTheTwoHalves) {
  Picture upper = decode(pictures::PK1);
  Picture lower = decode(pictures::PK2);
  Picture logo = decode(pictures::LEHRKIST);
  EXPECT_EQ(upper.width, 623);
  EXPECT_EQ(upper.height, 188);
  EXPECT_EQ(lower.width, 623);
  EXPECT_EQ(lower.height, 125);
  EXPECT_EQ(logo.width, 71);
  EXPECT_EQ(logo.height, 79);
  // PK2 covers PK1's last two rows with the same pixels.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 623; ++x) ASSERT_EQ(upper.at(x, 186 + y), lower.at(x, y)) << x << "," << y;
}

TEST(GlobePictures, EachCopiedBlockHoldsOneWholeGlobe) {
  Picture s = sheet();
  ASSERT_EQ(s.height, 311);
  std::vector<int> first = copied_block(s, 0);
  int globe_pixels = 0;
  for (int v : first) globe_pixels += v != 0;
  // A disc of about 60 pixels across.
  EXPECT_NEAR(globe_pixels, 2827, 60);
  for (int k = 0; k < kFrames; ++k) {
    std::vector<int> block = copied_block(s, k);
    for (int i = 0; i < kCopied; ++i) {
      // The neighbours' first column and row, copied along, stay black.
      ASSERT_EQ(block[i * kCopied + kCell], 0) << "frame " << k;
      ASSERT_EQ(block[kCell * kCopied + i], 0) << "frame " << k;
    }
    // Every frame is the same disc: only the surface under it turns.
    for (std::size_t i = 0; i < block.size(); ++i)
      ASSERT_EQ(block[i] != 0, first[i] != 0) << "frame " << k << " pixel " << i;
  }
}

TEST(GlobePictures, OutsideTheFramesTheSheetIsBlack) {
  Picture s = sheet();
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      bool in_frame = x < 10 * kCell && y < 5 * kCell && (y / kCell) * 10 + x / kCell < kFrames;
      if (!in_frame) {
        ASSERT_EQ(s.at(x, y), 0) << x << "," << y;
      }
    }
  }
}

TEST(GlobePictures, ConsecutiveFramesDiffer) {
  Picture s = sheet();
  for (int k = 0; k < kFrames; ++k)
    EXPECT_NE(copied_block(s, k), copied_block(s, (k + 1) % kFrames)) << "frame " << k;
}

TEST(GlobePictures, TheLogosGlobeIsTheFirstFrame) {
  // The logo goes to (8, 8), the frames to (12, 10): logo pixels (4, 2) on.
  Picture logo = decode(pictures::LEHRKIST);
  std::vector<int> first = copied_block(sheet(), 0);
  for (int y = 0; y < kCopied; ++y)
    for (int x = 0; x < kCopied; ++x)
      ASSERT_EQ(logo.at(4 + x, 2 + y), first[y * kCopied + x]) << x << "," << y;
  // The emblem around the globe is drawn.
  int emblem_pixels = 0;
  for (int y = 0; y < logo.height; ++y)
    for (int x = 0; x < logo.width; ++x)
      if (x < 4 || x >= 4 + kCopied || y < 2 || y >= 2 + kCopied)
        emblem_pixels += logo.at(x, y) != 0;
  EXPECT_GT(emblem_pixels, 500);
}

}  // namespace
