// The picture file loader: where it looks for the file, chunks drawn where
// their rows say, clipped at the screen's edges, the warning on a missing
// file, and files outside the format stopping at their first fault.
#include "graphics_toolkit/picture_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/data_files.h"
#include "platform/interface/graphics_device.h"
#include "platform/interface/image_format.h"
#include "tests/support/test_machine.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The colour of pixel (x, y) in the test images: a pattern that differs
// between two images and from the screen's fill colour 1 on every pixel.
int shade(int x, int y, int salt) {
  return 2 + (x / 3 + y + salt) % 14;
}

void put16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// An image of width x height in the device's format, trailer included.
Bytes image(int width, int height, int salt) {
  Bytes out;
  put16(out, static_cast<unsigned>(width - 1));
  put16(out, static_cast<unsigned>(height - 1));
  const std::size_t plane = image_format::plane_bytes(width);
  for (int y = 0; y < height; ++y) {
    Bytes row(4 * plane, 0);
    for (int x = 0; x < width; ++x) {
      const int c = shade(x, y, salt);
      const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
      for (int p = 0; p < 4; ++p)
        if (c & (8 >> p)) row[p * plane + x / 8] |= bit;
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  put16(out, 0);
  return out;
}

// A chunk: row y, size n (the image's own size unless given), then the bytes.
Bytes chunk(int y, const Bytes& body, long n = -1) {
  Bytes out;
  put16(out, static_cast<unsigned>(y) & 0xFFFF);
  put16(out, static_cast<unsigned>(n < 0 ? static_cast<long>(body.size()) : n));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class PictureLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tm.start_toolkits();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "picture_loader_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    home = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    fill_screen(1);
  }
  void TearDown() override {
    std::filesystem::current_path(home);
    std::filesystem::remove_all(folder);
  }

  static void fill_screen(int colour) {
    SetFillStyle(SolidFill, colour);
    Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    SetFillStyle(EmptyFill, 0);
  }

  static void write(const std::string& name, const Bytes& bytes) {
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }

  // True when rows first..last show image `salt` and every other row is
  // still the fill colour 1.
  ::testing::AssertionResult only_rows_drawn(int first, int last, int salt) const {
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool inside = y >= first && y <= last;
        const int expected = inside ? shade(x, y - first, salt) : 1;
        if (tm.screen()[y][x] != expected)
          return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                               << int{tm.screen()[y][x]} << ", not " << expected;
      }
    return ::testing::AssertionSuccess();
  }

  TestMachine tm;
  std::filesystem::path folder;
  std::filesystem::path home;
};

TEST_F(PictureLoaderTest, OneChunkChangesExactlyItsRows) {
  write("bild.pic", chunk(100, image(640, 50, 0)));
  GRAFLOAD("bild");
  EXPECT_FALSE(BILDLADENNICHTMOEGLICH);
  EXPECT_TRUE(only_rows_drawn(100, 149, 0));
  EXPECT_EQ(GRAFP_, nullptr);
}

TEST_F(PictureLoaderTest, LaterChunkCoversEarlierOneAndSpareBytesAreSkipped) {
  // The first chunk's N holds 300 bytes more than its image needs.
  write("bild.pic",
        chunk(10, image(640, 20, 0) + Bytes(300, 0xAB), -1) + chunk(10, image(640, 20, 5)));
  GRAFLOAD("bild");
  EXPECT_TRUE(only_rows_drawn(10, 29, 5));
}

int count(const std::string& text, const std::string& word) {
  int n = 0;
  for (std::size_t p = 0; (p = text.find(word, p)) != std::string::npos; p += word.size()) ++n;
  return n;
}

TEST_F(PictureLoaderTest, MissingFileWarnsWithSoundOffErasesAndKeepsTheSwitch) {
  TON_ = false;
  const std::string log = tm.sound_of([] { GRAFLOAD("welt1"); });
  EXPECT_TRUE(BILDLADENNICHTMOEGLICH);
  EXPECT_FALSE(TON_);
  EXPECT_EQ(count(log, " sound 1000\n"), 5) << log;
  EXPECT_EQ(count(log, " sound 400\n"), 5);
  for (const auto& row : tm.screen())
    for (std::uint8_t pixel : row) ASSERT_EQ(pixel, 0);
  EXPECT_EQ(GRAFP_, nullptr);

  TON_ = true;
  tm.sound_of([] { GRAFLOAD("welt1"); });
  EXPECT_TRUE(TON_);
}

TEST_F(PictureLoaderTest, SuccessAfterFailureClearsTheFlag) {
  GRAFLOAD("welt1");
  ASSERT_TRUE(BILDLADENNICHTMOEGLICH);
  write("welt1.pic", chunk(0, image(8, 1, 0)));
  GRAFLOAD("welt1");
  EXPECT_FALSE(BILDLADENNICHTMOEGLICH);
}

// Silently on the speaker; the program's line names it empty.
TEST_F(PictureLoaderTest, EmptyFileDrawsNothingSilently) {
  write("leer.pic", {});
  EXPECT_EQ(tm.sound_of([] { GRAFLOAD("leer"); }), "");
  EXPECT_FALSE(BILDLADENNICHTMOEGLICH);
  EXPECT_TRUE(only_rows_drawn(0, -1, 0)) << "no row drawn";
  EXPECT_EQ(picture_fault, "empty");
  GRAFLOAD("fehlt");
  EXPECT_EQ(picture_fault, "") << "a missing file has its own line";
}

// The working folder first, then the data folders in order; a name there
// that is not a regular file is passed over, never opened (a pipe would
// block the start until a writer came).
TEST_F(PictureLoaderTest, LooksInTheWorkingFolderThenInTheDataFolders) {
  struct DataFolders {
    ~DataFolders() { vpc::set_data_folders({}); }
  } reset;
  const std::filesystem::path first = folder / "first";
  const std::filesystem::path second = folder / "second";
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(second);
  vpc::set_data_folders({"", first.string(), second.string()});
  write((second / "bild.pic").string(), chunk(0, image(640, 5, 2)));

  GRAFLOAD("bild");
  EXPECT_TRUE(only_rows_drawn(0, 4, 2)) << "from the second data folder";
  write((first / "bild.pic").string(), chunk(0, image(640, 5, 1)));
  GRAFLOAD("bild");
  EXPECT_TRUE(only_rows_drawn(0, 4, 1)) << "the first data folder comes before the second";
  write("bild.pic", chunk(0, image(640, 5, 0)));
  GRAFLOAD("bild");
  EXPECT_TRUE(only_rows_drawn(0, 4, 0)) << "the working folder comes first";

  std::filesystem::remove("bild.pic");
  std::filesystem::remove(first / "bild.pic");
  const std::filesystem::path in_first = first / "bild.pic";
  const std::vector<std::pair<std::string, std::function<void()>>> not_files = {
      {"a folder", [&] { std::filesystem::create_directory(in_first); }},
      {"a pipe", [&] { ASSERT_EQ(mkfifo(in_first.c_str(), 0600), 0); }},
      {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", in_first); }},
  };
  for (const auto& [what, make] : not_files) {
    make();
    fill_screen(1);
    GRAFLOAD("bild");
    EXPECT_FALSE(BILDLADENNICHTMOEGLICH) << what;
    EXPECT_TRUE(only_rows_drawn(0, 4, 2)) << what << " in the first data folder is passed over";
    std::filesystem::remove(in_first);
  }
  vpc::set_data_folders({});
  std::filesystem::create_directory("bild.pic");
  GRAFLOAD("bild");
  EXPECT_TRUE(BILDLADENNICHTMOEGLICH) << "a folder in the working folder counts as missing";
}

// The folders as the program names them where the picture is missing: the
// working folder first, then each data folder once, its path written out.
TEST_F(PictureLoaderTest, SearchedFoldersAreTheWorkingFolderThenEachDataFolderOnce) {
  struct DataFolders {
    ~DataFolders() { vpc::set_data_folders({}); }
  } reset;
  vpc::set_data_folders({"", "/opt/od/bin/../share/orbisduo", "/opt/od/share/orbisduo/",
                         "/opt/od/bin", "/opt/od/bin"});
  EXPECT_EQ(vpc::searched_folders(),
            (std::vector<std::string>{std::filesystem::current_path().string(),
                                      "/opt/od/share/orbisduo", "/opt/od/bin"}));
}

TEST_F(PictureLoaderTest, NamesReachingOutOfTheFolderCannotBeOpened) {
  std::filesystem::create_directory("sub");
  write("sub/bild.pic", chunk(0, image(8, 1, 0)));
  write("bild.pic", chunk(0, image(8, 1, 0)));
  const std::vector<std::string> names = {"sub/bild", "sub\\bild",
                                          "../" + folder.filename().string() + "/bild",
                                          std::string("bild\0x", 6)};
  for (const std::string& name : names) {
    fill_screen(1);
    GRAFLOAD(name);
    EXPECT_TRUE(BILDLADENNICHTMOEGLICH) << name;
  }
}

struct Malformed {
  const char* what;
  // The fault as the program's line about the picture file names it.
  const char* named;
  Bytes fault;
  // Whether a good chunk after the fault would still be reachable as a chunk
  // of its own; where it is, it must not be drawn either.
  bool followed = true;
};

void PrintTo(const Malformed& c, std::ostream* os) {
  *os << c.what;
}

class MalformedFileTest : public PictureLoaderTest,
                          public ::testing::WithParamInterface<Malformed> {};

// Every file: a good chunk on rows 0..19, the fault, and maybe one more good
// chunk on rows 300..309. Only the first one shows.
TEST_P(MalformedFileTest, DrawsTheChunksBeforeTheFaultAndStops) {
  const Malformed& c = GetParam();
  Bytes file = chunk(0, image(640, 20, 0)) + c.fault;
  if (c.followed) file = file + chunk(300, image(640, 10, 3));
  write("kaputt.pic", file);
  GRAFLOAD("kaputt");
  EXPECT_FALSE(BILDLADENNICHTMOEGLICH);
  EXPECT_TRUE(only_rows_drawn(0, 19, 0));
  EXPECT_EQ(GRAFP_, nullptr);
  EXPECT_EQ(picture_fault, c.named);
  // A whole file after it clears the fault.
  write("kaputt.pic", chunk(0, image(8, 1, 0)));
  GRAFLOAD("kaputt");
  EXPECT_EQ(picture_fault, "");
}

Bytes header_only(int width, int height, std::size_t n) {
  Bytes body = image(width, 1, 0);
  body[2] = static_cast<std::uint8_t>((height - 1) & 0xFF);
  body[3] = static_cast<std::uint8_t>((height - 1) >> 8);
  body.resize(n, 0);
  return body;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFileTest,
    ::testing::Values(
        Malformed{"header cut after Y", "damaged, it ends inside a chunk", Bytes{0, 0}, false},
        Malformed{"header cut inside N", "damaged, it ends inside a chunk", Bytes{0, 0, 0x10},
                  false},
        Malformed{"image cut short", "damaged, it ends inside a chunk",
                  chunk(100, Bytes(500, 0), 1000), false},
        Malformed{"N above the buffer", "damaged, a chunk of 65535 bytes, more than 65520",
                  chunk(100, Bytes(65535, 0))},
        Malformed{"N of zero", "damaged, a chunk that is no image", chunk(100, {})},
        Malformed{"N shorter than an image header", "damaged, a chunk that is no image",
                  chunk(100, Bytes{0x7F, 0x02, 0})},
        Malformed{"rows beyond N", "damaged, a chunk that is no image",
                  chunk(100, header_only(640, 50, 4 + 320 * 10))},
        Malformed{"height 65536", "damaged, a chunk that is no image",
                  chunk(100, header_only(8, 65536, 65520))}),
    [](const ::testing::TestParamInfo<Malformed>& info) {
      std::string name;
      for (char ch : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
      return name;
    });

struct OffScreen {
  const char* what;
  int y;
  int width;
  int height;
};

void PrintTo(const OffScreen& c, std::ostream* os) {
  *os << c.what;
}

class OffScreenChunkTest : public PictureLoaderTest,
                           public ::testing::WithParamInterface<OffScreen> {};

// Every file: the chunk that passes an edge of the screen, then a good chunk
// on rows 300..309. The first is drawn as far as it lies on the screen, and
// the second one follows it.
TEST_P(OffScreenChunkTest, IsDrawnClippedAndTheNextChunkFollows) {
  const OffScreen& c = GetParam();
  write("rand.pic", chunk(c.y, image(c.width, c.height, 7)) + chunk(300, image(640, 10, 3)));
  GRAFLOAD("rand");
  EXPECT_FALSE(BILDLADENNICHTMOEGLICH);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      int expected = 1;
      if (y >= 300 && y <= 309) {
        expected = shade(x, y - 300, 3);
      } else if (y >= c.y && y < c.y + c.height && x < c.width) {
        expected = shade(x, y - c.y, 7);
      }
      ASSERT_EQ(tm.screen()[y][x], expected) << "pixel (" << x << ", " << y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OffScreenChunkTest,
                         ::testing::Values(OffScreen{"width 641", 100, 641, 10},
                                           OffScreen{"width 65536", 100, 65536, 1},
                                           OffScreen{"row -5", -5, 640, 10},
                                           OffScreen{"rows 470 to 519", 470, 640, 50},
                                           OffScreen{"below the screen", 480, 640, 10},
                                           OffScreen{"above the screen", -32768, 640, 10}),
                         [](const ::testing::TestParamInfo<OffScreen>& info) {
                           std::string name;
                           for (char ch : std::string(info.param.what))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

}  // namespace
