// The pacer on a fake real-time host: a clock that moves only when the pacer
// waits or the test says the program computed, and a count of presents.
#include "platform/machine/pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "application/orbisduo.h"
#include "platform/headless/headless_backend.h"
#include "platform/interface/console.h"
#include "platform/interface/graphics_device.h"
#include "platform/machine/machine.h"
#include "platform/session/run.h"
#include "tests/support/application_start.h"
#include "tests/support/test_machine.h"

namespace {

class FakeHost final : public vpc::Backend {
 public:
  explicit FakeHost(vpc::HostFigures figures) : host_figures(figures) {}
  vpc::HostFigures figures() const override { return host_figures; }
  std::int64_t now_us() override {
    ++clock_reads;
    return now;
  }
  bool wait_events(std::int64_t until_us) override {
    ++waits;
    wait_times.push_back(now);
    if (until_us > now) {
      waited_us += until_us - now;
      // Timers that fire early, as a browser's do when the last part of a
      // wait is to be spun.
      if (until_us - now > 2500) until_us -= early_us;
      now = until_us + oversleep_us;
      // A host under load: now and then the program gets the processor back
      // much later than it asked for.
      if (stall_every > 0 && waits % stall_every == 0) now += stall_us;
    }
    return false;
  }
  void present(const vpc::Picture& frame, const vpc::Rows&) override {
    presents.push_back(now);
    marks.push_back(frame[0][0]);
    second_marks.push_back(frame[0][1]);
    top_rows.push_back(frame[0]);
    if (keep_frames) frames.push_back(frame);
  }
  void start_tone(unsigned) override {}
  void stop_tone() override {}
  vpc::SaveOutcome save(const vpc::HostFile&) override { return {}; }

  vpc::HostFigures host_figures;
  std::int64_t now = 0;
  int clock_reads = 0;
  std::int64_t oversleep_us = 0;
  std::int64_t early_us = 0;
  int stall_every = 0;
  std::int64_t stall_us = 0;
  std::int64_t waited_us = 0;
  int waits = 0;
  std::vector<std::int64_t> presents;
  std::vector<std::int64_t> wait_times;
  // The top left pixel of each present, and the one beside it; the top row.
  std::vector<int> marks;
  std::vector<int> second_marks;
  std::vector<std::array<std::uint8_t, kScreenWidth>> top_rows;
  bool keep_frames = false;
  std::vector<vpc::Picture> frames;
};

vpc::RunOptions at_speed(int speed) {
  vpc::RunOptions options;
  options.speed = speed;
  return options;
}

// A fresh machine on the fake host at `speed`, with one present behind it.
struct Paced {
  explicit Paced(int speed, vpc::HostFigures figures = {})
      : host(figures), run(host, at_speed(speed)) {
    SetGraphMode(VGAHi);
    KeyPressed();
    host.presents.clear();
    host.marks.clear();
    host.second_marks.clear();
    host.top_rows.clear();
    host.waits = 0;
    host.waited_us = 0;
  }
  FakeHost host;
  vpc::Run run;
};

int drawn = 0;
// One more pixel of a line that fills the screen below its top row, which
// the tests keep for their marks: a change of the picture. The line goes on
// from test to test, and once round it would overwrite a mark.
void draw() {
  ++drawn;
  PutPixel(drawn % kScreenWidth, 1 + drawn / kScreenWidth % (kScreenHeight - 1), drawn % 15 + 1);
}

struct PresentCase {
  std::string name;
  int speed;
  // What the program does, once per "step" of `step_us` of its own time.
  std::function<void()> step;
  std::int64_t step_us;
  std::int64_t for_us;
  int fewest_presents;
  int most_presents;
};

void PrintTo(const PresentCase& c, std::ostream* os) {
  *os << c.name;
}

class Presents : public ::testing::TestWithParam<PresentCase> {};

TEST_P(Presents, FollowTheRules) {
  const PresentCase& c = GetParam();
  Paced paced(c.speed);
  const std::int64_t end = paced.host.now + c.for_us;
  while (paced.host.now < end) {
    c.step();
    paced.host.now += c.step_us;
  }
  const auto& presents = paced.host.presents;
  EXPECT_GE(static_cast<int>(presents.size()), c.fewest_presents);
  EXPECT_LE(static_cast<int>(presents.size()), c.most_presents);
}

INSTANTIATE_TEST_SUITE_P(Pacer, Presents,
                         ::testing::Values(
                             // Drawing and polling for 150 ms: a present every 15 ms.
                             PresentCase{"DrawsAndPollsAtMax", vpc::kMaxSpeed,
                                         [] {
                                           draw();
                                           KeyPressed();
                                         },
                                         100, 150'000, 9, 11},
                             PresentCase{"DrawsAndPollsAt100", 100,
                                         [] {
                                           draw();
                                           KeyPressed();
                                         },
                                         0, 150'000, 9, 11},
                             // A picture drawn the same again and again is not presented again.
                             PresentCase{"RedrawsTheSame", vpc::kMaxSpeed,
                                         [] {
                                           PutPixel(10, 10, 7);
                                           KeyPressed();
                                         },
                                         100, 150'000, 1, 1},
                             // Polling for a second with nothing happening: nothing to show.
                             PresentCase{"IdlesForASecond", vpc::kMaxSpeed, [] { KeyPressed(); },
                                         10, 1'000'000, 0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(Pacer, PresentsInsideEveryDelayOf10Ms) {
  Paced paced(100);
  for (int i = 0; i < 20; ++i) {
    draw();
    const std::int64_t start = paced.host.now;
    const std::size_t before = paced.host.presents.size();
    Delay(10);
    ASSERT_GT(paced.host.presents.size(), before) << i;
    EXPECT_GE(paced.host.presents.back(), start) << i;
    EXPECT_LE(paced.host.presents.back(), start + 10'000) << i;
  }
}

TEST(Pacer, ShowsARunsMarksNotTheirErasing) {
  Paced paced(100);
  for (int step = 0; step < 50; ++step) {
    PutPixel(0, 0, 15);
    Delay(10);
    PutPixel(0, 0, 0);
    // The rest of the step: drawing the traces, 6 ms at 100 %.
    for (int i = 0; i < 60; ++i) draw();
    KeyPressed();
  }
  ASSERT_GE(paced.host.presents.size(), 50u);
  for (std::size_t i = 0; i < paced.host.marks.size(); ++i)
    EXPECT_EQ(paced.host.marks[i], 15) << "present " << i << " at " << paced.host.presents[i];
}

// A run with symbols and quadrilateral draws and erases each in turn, with a
// delay of 10 ms between, and draws its traces for 3 ms before the next
// step: with the afterglow every frame shows both, also when the host now
// and then gives the program the processor back 30 ms late (inside a delay
// or while it draws). Once the run has stopped, a frame shows the page as it
// is.
TEST(Pacer, TheAfterglowJoinsARunsTwoPicturesAlsoOnAHostUnderLoad) {
  for (const int stall_every : {0, 3, 5, 7}) {
    SCOPED_TRACE("a stall at every wait number " + std::to_string(stall_every));
    Paced paced(100, vpc::window_figures(true));
    paced.host.stall_every = stall_every;
    paced.host.stall_us = 30'000;
    for (int step = 0; step < 50; ++step) {
      // The traces grow by a point: each frame differs from the one before.
      PutPixel(step, 5, 3);
      PutPixel(0, 0, 14);
      Delay(10);
      PutPixel(0, 0, 0);
      PutPixel(1, 0, 15);
      KeyPressed();
      Delay(10);
      PutPixel(1, 0, 0);
      KeyPressed();
      for (int i = 0; i < 30; ++i) PutPixel(i, 7, 2 + step % 2);
      KeyPressed();
    }
    const auto& host = paced.host;
    ASSERT_GE(host.presents.size(), 30u);
    for (std::size_t i = 0; i < host.presents.size(); ++i)
      ASSERT_TRUE(host.marks[i] == 14 && host.second_marks[i] == 15)
          << "present " << i << " at " << host.presents[i] << " shows " << host.marks[i] << "/"
          << host.second_marks[i];
    const std::int64_t stopped = paced.host.now;
    while (paced.host.now < stopped + 200'000) KeyPressed();
    ASSERT_GT(host.presents.size(), 0u);
    EXPECT_EQ(host.marks.back(), 0);
    EXPECT_EQ(host.second_marks.back(), 0);
  }
}

// A host whose clock is dear (a browser's) has it read at every so many
// polls of a busy program, not at each.
TEST(Pacer, BusyPollingReadsADearClockSeldom) {
  vpc::HostFigures figures;
  figures.polls_per_clock_read = 32;
  Paced paced(vpc::kMaxSpeed, figures);
  paced.host.clock_reads = 0;
  for (int i = 0; i < 3200; ++i) {
    KeyPressed();
    paced.host.now += 1;
  }
  EXPECT_LE(paced.host.clock_reads, 3200 / 32 + 5);
}

TEST(Pacer, IdlePollingWaitsLong) {
  Paced paced(vpc::kMaxSpeed);
  const auto poll_for = [&](std::int64_t us) {
    const std::int64_t end = paced.host.now + us;
    int polls = 0;
    while (paced.host.now < end) {
      KeyPressed();
      ++polls;
      paced.host.now += 1;
    }
    return polls;
  };
  poll_for(100'000);
  paced.host.waits = 0;
  // Past 50 ms of nothing, each poll waits 16 ms.
  EXPECT_LE(poll_for(900'000), 900 / 16 + 2);
  EXPECT_LE(paced.host.waits, 900 / 16 + 2);
}

// A number of pixels drawn: the time the pacer slept for them.
std::int64_t slept_for_pixels(int speed, int pixels) {
  Paced paced(speed);
  for (int i = 0; i < pixels; ++i) draw();
  KeyPressed();
  return paced.host.waited_us;
}

TEST(Pacer, AtHalfSpeedTheSameOperationsTakeTwiceTheTime) {
  const std::int64_t full = slept_for_pixels(100, 1000);
  const std::int64_t half = slept_for_pixels(50, 1000);
  const std::int64_t pixel_us = vpc::cost_ns(vpc::Cost::PutPixel) / 1000;
  EXPECT_NEAR(full, 1000 * pixel_us, 1000);
  EXPECT_NEAR(half, 2 * full, 1000);
  EXPECT_EQ(slept_for_pixels(vpc::kMaxSpeed, 1000), 0);
}

TEST(Pacer, SleepsAsFarAsTheVirtualPcIsAhead) {
  Paced paced(100);
  const std::int64_t start = paced.host.now;
  const std::int64_t pixel_ns = vpc::cost_ns(vpc::Cost::PutPixel);
  // 3 ms of drawing in no time of the host's.
  const int pixels = static_cast<int>(3'000'000 / pixel_ns);
  for (int i = 0; i < pixels; ++i) draw();
  EXPECT_NEAR(paced.host.now - start, pixels * pixel_ns / 1000, 1000);
  // Less than a millisecond ahead: no sleep yet.
  const std::int64_t waits = paced.host.waits;
  vpc::pacer().spend(900'000);
  EXPECT_EQ(paced.host.waits, waits);
}

TEST(Pacer, AHostThatOversleepsKeepsThePaceOfShortDelays) {
  Paced paced(100);
  paced.host.oversleep_us = 600;
  const std::int64_t start = paced.host.now;
  for (int i = 0; i < 100; ++i) Delay(10);
  // Each delay's overrun shortens the next one.
  EXPECT_NEAR(paced.host.now - start, 1'000'000, 2'000);
}

TEST(Pacer, AHostTooSlowForTheSpeedBuildsUpNoCredit) {
  Paced paced(100);
  // The host took 50 ms for what costs nothing at all.
  paced.host.now += 50'000;
  KeyPressed();
  const std::int64_t start = paced.host.now;
  Delay(10);
  EXPECT_GE(paced.host.now - start, 9'000);
}

// At p % a delay takes 100/p of its length, a tenth at max; while the
// speaker sounds it keeps its length.
TEST(Pacer, TheSpeedIsTheTempoOfDelaysButNotOfTones) {
  struct Case {
    int speed;
    std::int64_t delay_us;
  };
  for (const Case c : {Case{100, 10'000}, Case{50, 20'000}, Case{400, 2'500}, Case{1000, 1'000},
                       Case{vpc::kMaxSpeed, 1'000}}) {
    SCOPED_TRACE("speed " + std::to_string(c.speed));
    vpc::HeadlessBackend clock;
    const vpc::Run run(clock, at_speed(c.speed));
    std::int64_t start = clock.now_us();
    Delay(10);
    EXPECT_EQ(clock.now_us() - start, c.delay_us);
    Sound(600);
    start = clock.now_us();
    Delay(10);
    EXPECT_EQ(clock.now_us() - start, 10'000);
    NoSound();
  }
}

// The real-time hosts: the window with and without the afterglow, and a
// browser page, whose timers end a long wait 1.5 ms early (it spins the
// rest, in turns of its event loop).
struct HostCase {
  const char* name;
  vpc::HostFigures figures;
  std::int64_t early_us = 0;
};

void PrintTo(const HostCase& c, std::ostream* os) {
  *os << c.name;
}

class OnEveryHost : public ::testing::TestWithParam<HostCase> {};

INSTANTIATE_TEST_SUITE_P(Pacer, OnEveryHost,
                         ::testing::Values(HostCase{"Window", vpc::window_figures(false)},
                                           HostCase{"WindowWithAfterglow",
                                                    vpc::window_figures(true)},
                                           HostCase{"Browser", vpc::browser_figures(), 1500}),
                         [](const auto& info) { return std::string(info.param.name); });

// Drawing between still points, as a menu draws a pull-down: 13 ms of work
// that begins and ends with a mark, then polling; also on a host that now and
// then gives the program the processor back 30 ms late. No frame shows one
// mark without the other.
TEST_P(OnEveryHost, NoFrameShowsADrawingHalfDone) {
  for (const int speed : {100, vpc::kMaxSpeed}) {
    for (const int stall_every : {0, 3}) {
      SCOPED_TRACE("speed " + std::to_string(speed) + ", a stall at every wait number " +
                   std::to_string(stall_every));
      Paced paced(speed, GetParam().figures);
      paced.host.stall_every = stall_every;
      paced.host.stall_us = 30'000;
      for (int i = 1; i <= 20; ++i) {
        PutPixel(0, 0, i % 15 + 1);
        for (int k = 0; k < 130; ++k) draw();
        PutPixel(1, 0, i % 15 + 1);
        const std::int64_t until = paced.host.now + 40'000;
        while (paced.host.now < until) {
          KeyPressed();
          paced.host.now += 100;
        }
      }
      const auto& host = paced.host;
      ASSERT_GE(host.presents.size(), 20u);
      for (std::size_t i = 0; i < host.presents.size(); ++i)
        ASSERT_EQ(host.marks[i], host.second_marks[i])
            << "present " << i << " at " << host.presents[i];
    }
  }
}

// Drawing that goes on for 300 ms without a still point is shown once it
// has worked 100 ms, and every 100 ms after that, not more often (the
// virtual PC runs up to a sleep ahead of the clock).
TEST_P(OnEveryHost, LongDrawingIsShownEvery100Ms) {
  Paced paced(100, GetParam().figures);
  const std::int64_t start = paced.host.now;
  for (int i = 0; i < 3000; ++i) draw();
  const auto& presents = paced.host.presents;
  const std::int64_t least_us = vpc::Pacer::kLongestFrameUs - GetParam().figures.least_sleep_us;
  ASSERT_GE(presents.size(), 2u);
  ASSERT_LE(presents.size(), 3u);
  EXPECT_GE(presents.front() - start, least_us);
  for (std::size_t i = 1; i < presents.size(); ++i)
    EXPECT_GE(presents[i] - presents[i - 1], least_us);
}

// A fast run: its symbols drawn, held for 10 ms, erased, then a poll. Each
// frame shows them at one place, at every speed: with the afterglow too,
// which never joins two steps.
TEST_P(OnEveryHost, AFastRunsFramesShowEachSymbolOnce) {
  for (const int speed : {100, 1000, vpc::kMaxSpeed}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    Paced paced(speed, GetParam().figures);
    for (int step = 0; step < 200; ++step) {
      PutPixel(10 + step % 600, 0, 15);
      Delay(10);
      PutPixel(10 + step % 600, 0, 0);
      KeyPressed();
    }
    const auto& host = paced.host;
    ASSERT_GE(host.presents.size(), 10u);
    for (std::size_t i = 0; i < host.presents.size(); ++i)
      ASSERT_EQ(std::count(host.top_rows[i].begin(), host.top_rows[i].end(), 15), 1)
          << "present " << i << " at " << host.presents[i];
  }
}

// A run's steps of two 10 ms holds in the window: with the afterglow, which
// shows each step's holds at its end, the host is woken once a frame, at
// the step's end, and each frame comes when its step ends on the clock;
// without it, at every hold. Either way the run keeps its pace.
TEST(Pacer, ARunsStepsWithTheAfterglowWakeTheWindowOnceAFrame) {
  for (const bool afterglow : {true, false}) {
    SCOPED_TRACE(afterglow ? "afterglow" : "no afterglow");
    Paced paced(100, vpc::window_figures(afterglow));
    const std::int64_t start = paced.host.now;
    constexpr int kSteps = 100;
    for (int step = 0; step < kSteps; ++step) {
      for (int y = 0; y < 2; ++y) {
        PutPixel(10 + step, y, 15);
        Delay(10);
        PutPixel(10 + step, y, 0);
      }
      KeyPressed();
    }
    const auto& host = paced.host;
    const std::int64_t took_us = host.now - start;
    EXPECT_GE(took_us, kSteps * 20000 - vpc::window_figures(afterglow).run_sleep_us);
    // The steps' drawing and polls cost well under 1 ms each.
    EXPECT_LE(took_us, kSteps * 21000);
    if (afterglow) {
      EXPECT_LE(host.waits, kSteps + 2);
      ASSERT_GE(host.presents.size(), kSteps - 2u);
      for (std::size_t i = 1; i < host.presents.size(); ++i)
        EXPECT_NEAR(host.presents[i] - host.presents[i - 1], 20000, 1000) << "present " << i;
    } else {
      EXPECT_GE(host.waits, 2 * kSteps);
    }
  }
}

// The steps of a run of the Earth alone (Planet A and B switched off, traces
// only) in 10 s on `backend` (headless: nullptr). Its orbit closes within
// 2 s: from then on it redraws the same pixels.
double earth_only_steps(vpc::Backend* backend) {
  TestMachine tm("", true, 100, backend);
  tm.start_toolkits();
  start_application(1);
  VENUS_ = MARS_ = false;
  INITANWENDUNG();
  tm.set_script("wait 10000\nkey Space\nwait 20\nkey Space\n");
  const REAL start = T;
  SIMULATIONSLAUF();
  return (T - start) / DT;
}

TEST_P(OnEveryHost, ARunThatRedrawsTheSamePixelsKeepsTheHeadlessPace) {
  const double headless = earth_only_steps(nullptr);
  FakeHost host(GetParam().figures);
  EXPECT_NEAR(earth_only_steps(&host), headless, headless / 100);
}

// The menu bar for 2 s, then a pull-down for 2 s; times counted from the
// start of the bar.
struct MenuWatch {
  MenuWatch(const HostCase& on, bool mouse) : host(on.figures), tm("", mouse, 100, &host) {
    host.keep_frames = true;
    host.early_us = on.early_us;
    tm.start_toolkits();
    start_application(1);
    start_us = host.now;
    tm.set_script("wait 2000\nkey Enter\nwait 2000\nkey Esc\n");
    KOPFLEISTENMENU();
  }
  // The waits for the host that began in [from_ms, to_ms).
  long waits_between(int from_ms, int to_ms) const {
    return std::count_if(host.wait_times.begin(), host.wait_times.end(), [&](std::int64_t t) {
      return t >= start_us + from_ms * 1000 && t < start_us + to_ms * 1000;
    });
  }
  FakeHost host;
  TestMachine tm;
  std::int64_t start_us = 0;
};

// Nothing drawn: the program waits at each poll for the host's idle wait,
// in the bar and in the pull-down, and spins nothing of what the host's
// timer left of it.
TEST_P(OnEveryHost, AMenuThatWaitsForAKeyIdles) {
  for (const bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "with a mouse" : "by keyboard");
    const MenuWatch menu(GetParam(), mouse);
    const long most = 1'000'000 / (GetParam().figures.idle_wait_us - menu.host.early_us) + 2;
    EXPECT_LE(menu.waits_between(1000, 2000), most) << "in the bar";
    EXPECT_LE(menu.waits_between(3000, 4000), most) << "in the pull-down";
  }
}

// The first frame after the key shows the pull-down complete, within 20 ms:
// by keyboard, and with a mouse, though the menus hide and show its pointer
// around their drawing: a frame between would show the pull-down half drawn
// and hold back the complete one by a poll's frame.
TEST_P(OnEveryHost, APullDownIsShownCompleteWithin20MsOfItsKey) {
  for (const bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "with a mouse" : "by keyboard");
    const MenuWatch menu(GetParam(), mouse);
    const FakeHost& host = menu.host;
    const std::int64_t key_us = menu.start_us + 2'000'000;
    const std::int64_t esc_us = menu.start_us + 4'000'000;
    const auto first = std::find_if(host.presents.begin(), host.presents.end(),
                                    [&](std::int64_t t) { return t >= key_us; });
    ASSERT_NE(first, host.presents.end());
    const auto last =
        std::find_if(first, host.presents.end(), [&](std::int64_t t) { return t >= esc_us; });
    ASSERT_NE(first, last) << "no frame of the pull-down";
    EXPECT_LE(*first - key_us, 20'000);
    if (mouse) {
      EXPECT_LT(*first - key_us, vpc::Pacer::kPollFrameUs);
    }
    const std::size_t i = static_cast<std::size_t>(first - host.presents.begin());
    const std::size_t complete = static_cast<std::size_t>(last - host.presents.begin()) - 1;
    EXPECT_TRUE(host.frames[i] == host.frames[complete])
        << (complete - i) << " frames before the pull-down stood complete";
  }
}

}  // namespace
