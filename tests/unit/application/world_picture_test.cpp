// The medieval world picture that the build writes beside the binary: whole
// chunks the loader takes, covering the screen, and the strip right of
// x = 585 left empty for the program's vertical caption.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/picture_loader.h"
#include "platform/interface/graphics_device.h"
#include "platform/interface/image_format.h"
#include "tests/support/test_machine.h"

namespace {

// Walks the file as a chain of chunks: a row, a byte count n and n bytes of image. The walk ends
// only when a chunk stops exactly at the end of the file, so stray bytes behind the last one fail
// as a header or an image cut short.
TEST(WorldPicture, IsThreeOrMoreWholeChunksCoveringTheScreen) {
  std::ifstream in(std::filesystem::path(ORBISDUO_DATA_DIR) / "welt1.pic", std::ios::binary);
  ASSERT_TRUE(in) << "welt1.pic not built";
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), {});

  std::array<bool, kScreenHeight> covered{};
  int chunks = 0;
  for (std::size_t at = 0; at < file.size(); ++chunks) {
    ASSERT_LE(at + 4, file.size()) << "chunk " << chunks << " header cut short";
    // Both numbers have their low byte first. The row is signed: the bytes FF FF give -1, which
    // the check for y >= 0 refuses, and not 65535.
    const int y = static_cast<std::int16_t>(file[at] | (file[at + 1] << 8));
    const std::size_t n = file[at + 2] | (file[at + 3] << 8);
    at += 4;
    ASSERT_LE(n, kPictureChunkMaxBytes);
    ASSERT_LE(at + n, file.size()) << "chunk " << chunks << " cut short";
    const std::uint8_t* image = &file[at];
    ASSERT_TRUE(image_format::complete(image, n));
    ASSERT_EQ(image_format::width(image), kScreenWidth);
    ASSERT_GE(y, 0);
    ASSERT_LE(y + image_format::height(image), kScreenHeight);
    // The checks above keep y + r inside the array. Chunks may overlap; only a row that none of
    // them covers fails at the end.
    for (int r = 0; r < image_format::height(image); ++r) covered[y + r] = true;
    at += n;
  }
  EXPECT_GE(chunks, 3);
  for (int y = 0; y < kScreenHeight; ++y) EXPECT_TRUE(covered[y]) << "row " << y;
}

TEST(WorldPicture, LoadsAndLeavesTheCaptionStripEmpty) {
  TestMachine tm;
  tm.start_toolkits();
  // The screen is first filled with colour 9. A strip that nothing painted would stay 9 and fail
  // the check for 0 below.
  SetFillStyle(SolidFill, 9);
  Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
  SetFillStyle(EmptyFill, 0);
  const std::filesystem::path home = std::filesystem::current_path();
  // GRAFLOAD gets a bare name, so the data directory is made current for the call. The old one is
  // restored before the ASSERT, which may leave the test early.
  std::filesystem::current_path(ORBISDUO_DATA_DIR);
  GRAFLOAD("welt1");
  std::filesystem::current_path(home);
  ASSERT_FALSE(BILDLADENNICHTMOEGLICH);

  std::set<int> colours;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      colours.insert(tm.screen()[y][x]);
      if (x >= 586) {
        ASSERT_EQ(tm.screen()[y][x], 0) << "(" << x << ", " << y << ")";
      }
    }
  EXPECT_EQ(colours.size(), 16u) << "a picture in all sixteen colours";
}

}  // namespace
