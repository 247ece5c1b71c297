// The table of every step, end to end: a scripted headless session (a new
// run, a continued run and a fast run) with --table, read back in the
// German and the English number form; its rows are the steps, one each (the
// continued run's first step is the first run's last row, and the steps a
// frozen run took back are not written again), and its positions
// the closed form of the orbits. And what --table does with
// what stands at its place: a file and a link are replaced, a pipe, a
// device and a folder refused, a failed start leaves it alone.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "application/orbisduo.h"
#include "tests/support/run_program.h"
#include "tests/support/table_reader.h"

namespace {

namespace fs = std::filesystem;

// Without a mouse, through the title screens to the bar; a new run, then
// the same run continued, then the fast run, each stopped by a key and
// released by a letter, which stays for the bar and is ignored. The first
// run, frozen, steps three steps on and five back before it is released.
const std::string kSession =
    "wait 500\nkey Space\nwait 3100\nkey a\nwait 200\n"
    "key Right\nkey Enter\nkey Enter\nwait 700\nkey Space\nwait 100\n"
    "key Right\nkey Right\nkey Right\nwait 10\nkey Left\nkey Left\nkey Left\nkey Left\n"
    "key Left\nwait 10\nkey a\nwait 100\n"
    "key Enter\nkey Enter\nwait 500\nkey Space\nwait 100\nkey a\nwait 100\n"
    "key Enter\nkey PgDn\nkey Enter\nwait 500\nkey Space\nwait 100\nkey a\nwait 100\nquit\n";

struct Table {
  std::string header;
  // Comment lines by the index of the row they stand before.
  std::vector<std::pair<std::size_t, std::string>> comments;
  std::vector<std::vector<std::string>> rows;
};

Table read_table(const std::string& text, char separator) {
  Table table;
  std::istringstream in(text);
  std::getline(in, table.header);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#", 0) == 0) {
      table.comments.emplace_back(table.rows.size(), line);
      continue;
    }
    table.rows.push_back(table_fields(line, separator));
  }
  return table;
}

struct Form {
  const char* name;
  const char* language;
  char separator;
  char decimal_mark;
  const char* first_column;
  const char* date_column;
  const char* simplified;
  const char* real;
  std::array<const char*, 2> start_events;
};

void PrintTo(const Form& f, std::ostream* os) {
  *os << f.name;
}

class TableOfASession : public ::testing::TestWithParam<Form> {};

TEST_P(TableOfASession, HasARowForEveryStepWithTheOrbitsPositions) {
  const Form& form = GetParam();
  const std::string dir = make_temp_dir();
  const std::string path = dir + "/steps.csv";
  const RunResult r = run_orbisduo({"--headless", "--no-mouse", "--lang", form.language, "--script",
                                    write_file(dir, "s.txt", kSession), "--table", path});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string text = read_file(path);
  for (const char c : text) ASSERT_TRUE(c == '\n' || (c >= 32 && c < 127)) << "plain ASCII";
  const Table table = read_table(text, form.separator);
  EXPECT_EQ(table.header.substr(0, std::string(form.first_column).size()), form.first_column);
  EXPECT_EQ(std::count(table.header.begin(), table.header.end(), form.separator), 24);

  // The new run from t = 0 by 0.25 day, its steps forward when frozen,
  // the continued one on from the step it went back to, without the steps
  // it goes through again; the fast run from 0 by 2 days.
  ASSERT_EQ(table.comments.size(), 2u);
  EXPECT_EQ(table.comments[0], std::make_pair(std::size_t{0}, std::string("# ") + form.simplified));
  const std::size_t fast = table.comments[1].first;
  EXPECT_EQ(table.comments[1].second, std::string("# ") + form.real);
  std::vector<double> days;
  for (const auto& row : table.rows) {
    ASSERT_EQ(row.size(), 25u);
    days.push_back(table_number(row[0], form.decimal_mark));
  }
  ASSERT_GT(fast, 150u) << "some 0.7 s of the first run and 0.5 s of the continued one";
  ASSERT_GT(table.rows.size() - fast, 5u) << "the fast run";
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const double expected =
        i < fast ? 0.25 * static_cast<double>(i) : 2.0 * static_cast<double>(i - fast);
    ASSERT_NEAR(days[i], expected, 2e-6) << "row " << i;
  }
  // At the start of each simulation its own events: the planets start in
  // one line.
  EXPECT_EQ(table.rows[0][24], form.start_events[0]);
  EXPECT_EQ(table.rows[fast][24], form.start_events[1]);

  // The positions in the closed form of each model; every column there.
  for (std::size_t i = 0; i < table.rows.size(); i += 7) {
    const std::vector<std::string>& row = table.rows[i];
    const std::int16_t model = i < fast ? 1 : 2;
    DATEIART = model;
    INITKOORDINATEN();
    const double years = days[i] / 365.25;
    const int earth = model == 2 ? 2 : 1;
    const int planets[2] = {model == 2 ? 1 : 2, 3};
    const auto at = [&](int body, bool y) {
      const double angle = OM[body] * years;
      return R[body] * (y ? std::sin(angle) : std::cos(angle));
    };
    const auto value = [&](int column) { return table_number(row[column], form.decimal_mark); };
    EXPECT_EQ(row[1], "") << form.date_column << " empty";
    EXPECT_NEAR(value(2), at(earth, false), 6e-7) << i;
    EXPECT_NEAR(value(3), at(earth, true), 6e-7) << i;
    EXPECT_NEAR(value(8), -at(earth, false), 6e-7) << i;
    EXPECT_NEAR(value(9), -at(earth, true), 6e-7) << i;
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(value(4 + 2 * k), at(planets[k], false), 6e-7) << i;
      EXPECT_NEAR(value(5 + 2 * k), at(planets[k], true), 6e-7) << i;
      EXPECT_NEAR(value(10 + 2 * k), at(planets[k], false) - at(earth, false), 6e-7) << i;
      EXPECT_NEAR(value(11 + 2 * k), at(planets[k], true) - at(earth, true), 6e-7) << i;
      const double e = value(14 + k);
      EXPECT_TRUE(e > -180 && e <= 180) << e;
      EXPECT_TRUE(row[16 + k] == "0" || row[16 + k] == "1") << row[16 + k];
    }
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Languages, TableOfASession,
                         ::testing::Values(Form{"german",
                                                "de",
                                                ';',
                                                ',',
                                                "t;Datum;Erde x",
                                                "Datum",
                                                "Vereinfachtes System",
                                                "Reales System",
                                                {"Opposition Planet A / Opposition Planet B",
                                                 "untere Konjunktion Venus / Opposition Mars"}},
                                           Form{"english",
                                                "en",
                                                ',',
                                                '.',
                                                "t,date,Earth x",
                                                "date",
                                                "Simplified system",
                                                "Real system",
                                                {"opposition Planet A / opposition Planet B",
                                                 "inferior conjunction Venus / opposition Mars"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A short session: to the bar and a run of a moment.
const std::string kShortRun =
    "wait 500\nkey Space\nwait 3100\nkey a\nwait 200\n"
    "key Right\nkey Enter\nkey Enter\nwait 300\nkey Space\nwait 100\nkey a\nwait 100\nquit\n";

RunResult run_with_table(const std::string& dir, const std::string& table) {
  return run_orbisduo({"--headless", "--no-mouse", "--script", write_file(dir, "s.txt", kShortRun),
                       "--table", table},
                      dir);
}

TEST(TablePlace, AFileAndALinkThereAreReplacedTheLinksTargetKept) {
  const std::string dir = make_temp_dir();
  fs::copy_file(std::string(ORBISDUO_DATA_DIR) + "/welt1.pic", dir + "/welt1.pic");
  write_file(dir, "old.csv", "an old table\n");
  write_file(dir, "target.txt", "not a table\n");
  fs::create_symlink(dir + "/target.txt", dir + "/link.csv");
  for (const char* name : {"old.csv", "link.csv"}) {
    const RunResult r = run_with_table(dir, name);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_FALSE(fs::is_symlink(dir + "/" + name));
    EXPECT_EQ(read_file(dir + "/" + name).rfind("t;Datum;", 0), 0u) << name;
  }
  EXPECT_EQ(read_file(dir + "/target.txt"), "not a table\n");
  // Nothing else: no temporary file is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 5);
  fs::remove_all(dir);
}

TEST(TablePlace, AFailedStartLeavesTheTableAlone) {
  const std::string dir = make_temp_dir();
  write_file(dir, "t.csv", "kept\n");
  const RunResult r = run_orbisduo(
      {"--headless", "--script", write_file(dir, "s.txt", "wait x\n"), "--table", dir + "/t.csv"});
  EXPECT_EQ(r.exit_code, 2) << r.err;
  EXPECT_EQ(read_file(dir + "/t.csv"), "kept\n");
  fs::remove_all(dir);
}

}  // namespace
