// The figures docs/speed.md gives for the hosts and the pacer are those of
// the code: the hosts' from platform/host/backend.h, the pacer's own from
// platform/machine/pacing.h.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/backend.h"
#include "platform/machine/pacing.h"

namespace {

// The cells of the table row of docs/speed.md whose first cell begins with
// `key`, the first one left out; none when there is no such row.
std::vector<std::string> row(const std::string& key) {
  std::ifstream doc(ORBISDUO_SOURCE_DIR "/docs/speed.md");
  for (std::string line; std::getline(doc, line);) {
    if (line.rfind("| " + key, 0) != 0) continue;
    std::vector<std::string> cells;
    std::istringstream in(line.substr(1));
    for (std::string cell; std::getline(in, cell, '|');)
      cells.push_back(cell.substr(1, cell.size() - 2));
    cells.erase(cells.begin());
    return cells;
  }
  return {};
}

std::string ms(std::int64_t us) {
  return std::to_string(us / 1000) + " ms";
}

std::string polls(int n) {
  return std::to_string(n) + (n == 1 ? " poll" : " polls");
}

TEST(PacerFigures, TheDocumentsTableOfTheHostsIsBackendsOwn) {
  const vpc::HostFigures window = vpc::window_figures(true);
  const vpc::HostFigures browser = vpc::browser_figures();
  using Cells = std::vector<std::string>;
  EXPECT_EQ(row("least sleep"), (Cells{ms(window.least_sleep_us), ms(browser.least_sleep_us)}));
  EXPECT_EQ(row("a run's sleep"), (Cells{ms(window.run_sleep_us), ms(browser.run_sleep_us)}));
  EXPECT_EQ(row("credit"), (Cells{ms(window.most_credit_us), ms(browser.most_credit_us)}));
  EXPECT_EQ(row("the host's turn"), (Cells{ms(window.pump_us), ms(browser.pump_us)}));
  EXPECT_EQ(row("idle wait"), (Cells{ms(window.idle_wait_us), ms(browser.idle_wait_us)}));
  EXPECT_EQ(row("clock reads"),
            (Cells{polls(window.polls_per_clock_read), polls(browser.polls_per_clock_read)}));
}

TEST(PacerFigures, TheDocumentsTableOfThePacerIsItsOwn) {
  using vpc::Pacer;
  using Cells = std::vector<std::string>;
  EXPECT_EQ(row("a delay this long"), Cells{ms(Pacer::kShortestPauseUs)});
  EXPECT_EQ(row("polling this long"), Cells{ms(Pacer::kIdleAfterUs)});
  EXPECT_EQ(row("drawing without a still point"), Cells{ms(Pacer::kLongestFrameUs)});
  EXPECT_EQ(row("a hold, a pause and a wait"), Cells{ms(Pacer::kDelayFrameUs)});
  EXPECT_EQ(row("polls show a frame"), Cells{ms(Pacer::kPollFrameUs)});
  EXPECT_EQ(row("and not this soon after a hold"), Cells{ms(Pacer::kAfterHoldUs)});
  EXPECT_EQ(row("a picture that stood still"), Cells{ms(Pacer::kStillUs)});
}

}  // namespace
