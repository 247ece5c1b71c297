// At the speed of a PC of about 1992 nothing that waits for the user comes
// late: a pull-down stands complete within 20 ms of its key, every screen
// that then waits (the medieval picture, the title, the application screen,
// a text window, the time-step dialogue) within 100 ms of its first stroke.
// Measured on the headless clock, which the costs move exactly as a window's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/orbisduo.h"
#include "platform/headless/headless_backend.h"
#include "platform/interface/data_files.h"
#include "platform/machine/machine.h"
#include "platform/machine/pacing.h"
#include "platform/session/script.h"
#include "tests/support/test_machine.h"

namespace {

// By keyboard alone, from the start to the menu bar: the world picture, the
// title and the splash screen, whose key stays for the bar (which ignores a
// letter).
const std::string kToTheBar = "wait 2000\nkey Space\nwait 9000\nkey a\nwait 2000\n";

std::string times(int n, const std::string& line) {
  std::string lines;
  for (int i = 0; i < n; ++i) lines += line;
  return lines;
}

struct Screen {
  const char* name;
  // Up to the moment before the key (empty: the program's start).
  std::string lead_in;
  std::string key;
  std::int64_t limit_us;
  // The limit counts from the key (a pull-down), else from the first change.
  bool from_key;
};

void PrintTo(const Screen& c, std::ostream* os) {
  *os << c.name;
}

// A headless back end that watches the picture while the clock moves: the
// screen is complete at the last change of the pixels shown (pointer
// included) before a quiet time of 40 ms, longer than any of the screens'
// own preparations that show nothing (saving what lies under a window) and
// shorter than the waits that follow them (polling for input, the splash
// screen's 250 ms between its pictures).
class Watch final : public vpc::Backend {
 public:
  explicit Watch(std::int64_t key_us) : key_us_(key_us) {}
  vpc::HostFigures figures() const override { return clock_.figures(); }
  std::int64_t now_us() override { return clock_.now_us(); }
  bool wait_events(std::int64_t until_us) override {
    look(clock_.now_us(), until_us);
    return clock_.wait_events(until_us);
  }
  void present(const vpc::Picture&, const vpc::Rows&) override {}
  void start_tone(unsigned) override {}
  void stop_tone() override {}
  vpc::SaveOutcome save(const vpc::HostFile&) override { return {}; }

  std::int64_t first = -1;
  std::int64_t last = -1;

 private:
  static constexpr std::int64_t kQuietUs = 40'000;

  void look(std::int64_t now, std::int64_t until) {
    if (done_ || now < key_us_) return;
    if (!started_) {
      started_ = true;
      vpc::compose_visible(shown_, true);
    }
    if (vpc::machine().generation != generation_) {
      generation_ = vpc::machine().generation;
      vpc::compose_visible(now_shown_, true);
      if (now_shown_ != shown_) {
        shown_ = now_shown_;
        if (first < 0) first = now;
        last = now;
      }
    }
    if (last >= 0 && until - last >= kQuietUs) done_ = true;
  }

  vpc::HeadlessBackend clock_;
  std::int64_t key_us_;
  bool started_ = false;
  bool done_ = false;
  std::uint64_t generation_ = 0;
  vpc::Picture shown_{};
  vpc::Picture now_shown_{};
};

class Responsiveness : public ::testing::TestWithParam<Screen> {};

TEST_P(Responsiveness, TheScreenStandsCompleteInTime) {
  const Screen& c = GetParam();
  const std::int64_t key_us = vpc::parse_script(c.lead_in).end_us();
  Watch watch(key_us);
  TestMachine tm("", false, 100, &watch);
  tm.set_script(c.lead_in + (c.key.empty() ? "" : "key " + c.key + "\n") + "wait 3000\nquit\n");
  // The world picture from the build, as the installed program finds it.
  vpc::set_data_folders({ORBISDUO_DATA_DIR});
  try {
    ORBISDUO();
  } catch (const vpc::ProgramExit&) {
  }
  vpc::set_data_folders({});
  ASSERT_GE(watch.first, 0) << "nothing was drawn";
  const std::int64_t from = c.from_key ? key_us : watch.first;
  EXPECT_LE(watch.last - from, c.limit_us)
      << "drawn from " << watch.first - key_us << " us after the key to " << watch.last - key_us
      << " us";
}

INSTANTIATE_TEST_SUITE_P(
    AtTheSpeedOfItsTime, Responsiveness,
    ::testing::Values(
        Screen{"MedievalPictureAtTheStart", "", "", 100'000, true},
        Screen{"TitleScreen", "wait 2000\n", "Space", 100'000, false},
        Screen{"ApplicationScreen", "wait 2000\nkey Space\nwait 9000\n", "a", 100'000, false},
        Screen{"FilePullDown", kToTheBar, "Enter", 20'000, true},
        Screen{"HelpPullDown", kToTheBar + "key PgDn\nwait 500\n", "Enter", 20'000, true},
        Screen{"SimulationPullDown", kToTheBar + "key Right\nwait 500\n", "Enter", 20'000, true},
        // Two hundred years gone to, the picture as a run would have left it.
        Screen{"GoToAMoment",
               kToTheBar + "key Right\nkey Enter\nkey Down\nkey Down\nkey Enter\nwait 300\n" +
                   "type 200\nwait 300\n",
               "Enter", 100'000, true},
        Screen{"TimeStepDialogue",
               kToTheBar + "key Right\nkey Right\nkey Right\nkey Right\nwait 500\n", "Enter",
               100'000, false},
        Screen{"HelpText", kToTheBar + "key PgDn\nkey Enter\nwait 500\n", "Enter", 100'000, false},
        // Separators are items that the keys stop on too.
        Screen{
            "ProgramInformation",
            kToTheBar + "key PgDn\nkey Enter\nwait 100\n" + times(8, "key Down\n") + "wait 500\n",
            "Enter", 100'000, false},
        Screen{"MedievalPictureFromTheMenu",
               kToTheBar + "key Enter\nwait 100\n" + times(3, "key Down\n") + "wait 500\n", "Enter",
               100'000, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
