// The rooms of the source: the application and the toolkits reach the
// virtual PC only through its program-facing headers (the device, the
// console, the mouse driver, the key table, code page 437, the image
// format, the data files), never its machine or a back end; a toolkit never includes the
// layer above it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kPlatformServices = {
    "platform/interface/code_page_437.h", "platform/interface/console.h",
    "platform/interface/data_files.h",    "platform/interface/graphics_device.h",
    "platform/interface/image_format.h",  "platform/interface/mouse_driver.h",
    "platform/interface/pc_keys.h",       "platform/interface/table_output.h",
};

struct Room {
  const char* folder;
  // Folders of this project whose headers the room must not include.
  std::vector<std::string> above;
};

const Room kRooms[] = {
    {"application", {}},
    {"mouse_toolkit", {"application/"}},
    {"graphics_toolkit", {"application/", "mouse_toolkit/"}},
};

// "file:line: #include ..." for every include of `room` that breaks its walls.
std::vector<std::string> wall_breaches(const Room& room) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> breaches;
  const fs::path root = fs::path(ORBISDUO_SOURCE_DIR) / room.folder;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string name = m[2];
      bool breach = false;
      if (m[1] == "<") {
        breach = name.starts_with("SDL") || name.starts_with("emscripten");
      } else if (name.starts_with("platform/")) {
        breach = !kPlatformServices.contains(name);
      } else {
        for (const std::string& folder : room.above) breach = breach || name.starts_with(folder);
      }
      if (breach)
        breaches.push_back(fs::relative(entry.path(), ORBISDUO_SOURCE_DIR).string() + ":" +
                           std::to_string(number) + ": " + line);
    }
  }
  return breaches;
}

TEST(Layering, TheApplicationAndTheToolkitsKeepToTheirRooms) {
  for (const Room& room : kRooms) {
    SCOPED_TRACE(room.folder);
    EXPECT_EQ(wall_breaches(room), std::vector<std::string>{});
  }
}

}  // namespace
