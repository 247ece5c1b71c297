// The host's actions, the one handler of the window's keys and the page's
// buttons: speed steps and the speed shown, pictures and the table saved
// under their names in the shot folder or handed to a host that downloads
// them, the feedback, full screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/backend.h"
#include "platform/machine/machine.h"
#include "platform/machine/pacing.h"
#include "platform/pixels/worksheet.h"
#include "platform/session/host_texts.h"
#include "platform/session/session.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// The headless host, with what the handler shows it and, when it
// downloads, the files it is handed (pixels copied).
class Host final : public vpc::HeadlessBackend {
 public:
  // Without downloads the host keeps the headless backend's own saving; with it, nothing reaches
  // the disk and the tests look at what was recorded.
  explicit Host(bool downloads = false) : downloads_(downloads) {}

  // The file carries its pixels by pointer, so they are copied here while the call lasts. Each
  // recorded file adds one entry to both vectors, and pixels[i] belongs to files[i].
  vpc::SaveOutcome save(const vpc::HostFile& file) override {
    if (!downloads_) return HeadlessBackend::save(file);
    files.push_back(file);
    // Both factors are widened before the multiplication, so the product is formed in size_t and
    // not in int.
    const auto size = static_cast<std::size_t>(file.width) * static_cast<std::size_t>(file.height);
    pixels.emplace_back(file.pixels, file.pixels + size);
    return {};
  }
  void toggle_full_screen() override { ++toggles; }
  // Title and label are stored in step, so one index finds the pair shown by one call.
  void show_speed(const std::string& title, const std::string& label) override {
    titles.push_back(title);
    labels.push_back(label);
  }
  void show_message(const std::string& line) override { messages.push_back(line); }

  std::vector<vpc::HostFile> files;
  std::vector<std::vector<std::uint8_t>> pixels;
  int toggles = 0;
  std::vector<std::string> titles;
  std::vector<std::string> labels;
  std::vector<std::string> messages;

 private:
  bool downloads_;
};

// assign replaces whatever the vector held, so a second save of the table gives the same 13 bytes
// and not a longer file.
void a_table(std::vector<std::uint8_t>& table) {
  const std::string text = "Jahr;Tag\n1;2\n";
  table.assign(text.begin(), text.end());
}

// Copies the page as one flat run of colour numbers, row after row, the layout in which the
// pictures' pixels are compared.
std::vector<std::uint8_t> visible_colours() {
  const vpc::Page& page = vpc::visible_page();
  return {&page[0][0], &page[0][0] + kScreenWidth * kScreenHeight};
}

TEST(HostActions, SpeedStepsSetThePacerAndShowTheSpeedInTheTitleAndBesideTheButtons) {
  struct Case {
    int speed;
    vpc::HostAction action;
    bool held;
    int stepped;
    const char* title;
    const char* label;
  };
  using vpc::HostAction;
  // A step goes to the next speed of a fixed series, not by a factor: 75 goes up to 100, not 150.
  // At the bottom, 10 stays 10 and is still shown again. At 100 the title is the bare name, while
  // the label still gives the speed.
  const Case cases[] = {
      {100, HostAction::FasterSpeed, false, 200, "orbisduo - Tempo 200 %", "Tempo 200 %"},
      {100, HostAction::SlowerSpeed, false, 50, "orbisduo - Tempo 50 %", "Tempo 50 %"},
      {75, HostAction::FasterSpeed, false, 100, "orbisduo", "Tempo 100 %"},
      {1000, HostAction::FasterSpeed, false, vpc::kMaxSpeed, "orbisduo - Tempo max", "Tempo max"},
      {10, HostAction::SlowerSpeed, false, 10, "orbisduo - Tempo 10 %", "Tempo 10 %"},
      // A held key steps on.
      {200, HostAction::FasterSpeed, true, 400, "orbisduo - Tempo 400 %", "Tempo 400 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Declared before the machine that is given its address, so it is destroyed after it.
    Host host;
    TestMachine tm("", true, c.speed, &host);
    // The run's start shows the speed it starts at.
    ASSERT_EQ(host.titles.size(), 1u);
    EXPECT_EQ(host.titles[0], vpc::speed_title(c.speed));
    vpc::host_action(c.action, c.held);
    EXPECT_EQ(vpc::pacer().speed(), c.stepped);
    ASSERT_EQ(host.titles.size(), 2u);
    // Entry 0 came from the run's start; entry 1 is the step's.
    EXPECT_EQ(host.titles[1], c.title);
    EXPECT_EQ(host.labels[1], c.label);
    EXPECT_TRUE(host.messages.empty());
  }
}

// A run whose program's table is a_table, its host's files saved in `dir`,
// in the language `language`.
vpc::RunOptions saving_into(const std::string& dir, const char* language = "de") {
  vpc::RunOptions options = TestMachine::options();
  options.program.table = &a_table;
  options.shot_dir = dir;
  options.language = language;
  return options;
}

TEST(HostActions, PicturesAndTheTableGoIntoTheShotFolderUnderNamesThatPair) {
  Host host;
  const std::string dir = make_temp_dir();
  TestMachine tm(saving_into(dir), &host);
  // Nothing draws after this, so the visible page can still be compared with the pictures once
  // they are saved.
  fill_with_pattern();

  vpc::host_action(vpc::HostAction::Screenshot);
  vpc::host_action(vpc::HostAction::Worksheet);
  vpc::host_action(vpc::HostAction::Table);
  // A held key saves once.
  vpc::host_action(vpc::HostAction::Screenshot, true);

  std::vector<std::string> names;
  // The order of a directory listing is unspecified, so the names are only counted; the messages
  // tell which file is which.
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().string());
  ASSERT_EQ(names.size(), 3u);
  ASSERT_EQ(host.messages.size(), 3u);
  // orbisduo-YYYYMMDD-HHMMSS, shared by all three.
  const std::string screenshot = host.messages[0].substr(host.messages[0].find(dir));
  // The saved line ends with the path, so the text from the folder on is the whole path, and
  // dropping the four characters of ".png" leaves the stem.
  const std::string stem = screenshot.substr(0, screenshot.size() - 4);
  // The time differs from run to run, so only the length is checked: 8 + 1 + 8 + 1 + 6 = 24
  // characters. A number added to a taken name would make it longer.
  EXPECT_EQ(fs::path(stem).filename().string().size(),
            std::string("orbisduo-20261226-101500").size());
  // All three lines are built from the screenshot's stem, so a picture or table with a time of its
  // own would fail here.
  EXPECT_EQ(host.messages[0], vpc::saved_line(vpc::Saved::Screenshot, stem + ".png"));
  EXPECT_EQ(host.messages[1], vpc::saved_line(vpc::Saved::Worksheet, stem + "-arbeitsblatt.png"));
  EXPECT_EQ(host.messages[2], vpc::saved_line(vpc::Saved::Table, stem + ".csv"));

  Shot shot;
  ASSERT_TRUE(read_shot(stem + ".png", shot));
  EXPECT_EQ(shot.width, kScreenWidth);
  EXPECT_EQ(shot.palette.size(), vpc::kPalette.size());
  EXPECT_EQ(shot.pixels, visible_colours());
  Shot sheet;
  ASSERT_TRUE(read_shot(stem + "-arbeitsblatt.png", sheet));
  std::vector<std::uint8_t> expected;
  vpc::make_worksheet(vpc::visible_page(), expected);
  EXPECT_EQ(sheet.width, vpc::kWorksheetWidth);
  EXPECT_EQ(sheet.height, vpc::kWorksheetHeight);
  EXPECT_EQ(sheet.palette.size(), vpc::kPrintPalette.size());
  EXPECT_EQ(sheet.pixels, expected);
  EXPECT_EQ(read_file(stem + ".csv"), "Jahr;Tag\n1;2\n");
  EXPECT_FALSE(vpc::session().output_incomplete);
  fs::remove_all(dir);
}

TEST(HostActions, AFileThatCannotBeSavedIsSaidAndMarksTheOutputIncomplete) {
  Host host;
  const std::string dir = make_temp_dir();
  // The folder inside the temporary one is never created, so opening a file there fails.
  TestMachine tm(saving_into(dir + "/missing", "en"), &host);
  vpc::host_action(vpc::HostAction::Worksheet);
  ASSERT_EQ(host.messages.size(), 1u);
  // rfind from position 0 can match only at the start, which makes this a prefix test. The reason
  // after the colon is left open.
  EXPECT_EQ(host.messages[0].rfind("worksheet not saved in " + dir + "/missing: ", 0), 0u)
      << host.messages[0];
  // The way out of a folder that cannot be written.
  EXPECT_NE(host.messages[0].find(" - choose another folder with --shot-dir"), std::string::npos)
      << host.messages[0];
  EXPECT_TRUE(vpc::session().output_incomplete);
  // Neither the missing folder nor a partial file was made.
  EXPECT_TRUE(fs::is_empty(dir));
  fs::remove_all(dir);
}

TEST(HostActions, AHostThatDownloadsIsHandedTheNamedPictureInItsPaletteAndSaysNothing) {
  Host host(true);
  TestMachine tm(saving_into(""), &host);
  fill_with_pattern();
  // The worksheet comes before the screenshot here, the reverse of the folder test, so the shared
  // time is checked in both orders.
  vpc::host_action(vpc::HostAction::Worksheet);
  vpc::host_action(vpc::HostAction::Screenshot);
  vpc::host_action(vpc::HostAction::Table);
  ASSERT_EQ(host.files.size(), 3u);
  EXPECT_TRUE(host.messages.empty());

  const vpc::HostFile& sheet = host.files[0];
  EXPECT_EQ(sheet.what, vpc::Saved::Worksheet);
  EXPECT_EQ(sheet.stem.substr(0, 9), "orbisduo-");
  // 13 is the length of "-arbeitsblatt", the ending in German, which saving_into sets by default.
  EXPECT_EQ(sheet.stem.substr(sheet.stem.size() - 13), "-arbeitsblatt");
  EXPECT_EQ(sheet.extension, ".png");
  EXPECT_EQ(sheet.width, vpc::kWorksheetWidth);
  EXPECT_EQ(sheet.height, vpc::kWorksheetHeight);
  // Addresses are compared, not colours: the file has to refer to the print palette itself, not to
  // a copy of it.
  EXPECT_EQ(sheet.palette.data(), vpc::kPrintPalette.data());
  std::vector<std::uint8_t> expected;
  vpc::make_worksheet(vpc::visible_page(), expected);
  EXPECT_EQ(host.pixels[0], expected);

  const vpc::HostFile& screen = host.files[1];
  // The screenshot has the bare stem and the worksheet the same one with its ending, so the two
  // sort together in a download folder.
  EXPECT_EQ(screen.stem + "-arbeitsblatt", sheet.stem);
  EXPECT_EQ(screen.width, kScreenWidth);
  EXPECT_EQ(screen.height, kScreenHeight);
  EXPECT_EQ(screen.palette.data(), vpc::kPalette.data());
  EXPECT_EQ(host.pixels[1], visible_colours());

  const vpc::HostFile& table = host.files[2];
  EXPECT_EQ(table.stem, screen.stem);
  EXPECT_EQ(table.extension, ".csv");
  EXPECT_EQ(std::string(table.bytes.begin(), table.bytes.end()), "Jahr;Tag\n1;2\n");
}

TEST(HostActions, FullScreenSwitchesOnceAPress) {
  Host host;
  TestMachine tm("", true, vpc::kMaxSpeed, &host);
  vpc::host_action(vpc::HostAction::ToggleFullScreen);
  // The held flag marks a key's repeat, which must not switch back; the count stays at 1.
  vpc::host_action(vpc::HostAction::ToggleFullScreen, true);
  EXPECT_EQ(host.toggles, 1);
}

}  // namespace
