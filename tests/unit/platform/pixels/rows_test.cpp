// Sets of the screen's rows: the band from the first to the last, which a
// back end puts in one piece.
#include "platform/pixels/rows.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace vpc {
namespace {

TEST(Rows, TheBandRunsFromTheFirstRowToTheLast) {
  struct Case {
    std::initializer_list<int> rows;
    int first, end;
  };
  const Case cases[] = {
      {{}, 0, 0},         {{0}, 0, 1},        {{479}, 479, 480},
      {{63, 64}, 63, 65}, {{5, 300}, 5, 301}, {{127, 128}, 127, 129},
      {{0, 479}, 0, 480},
  };
  for (const Case& c : cases) {
    Rows rows;
    for (int y : c.rows) rows.add(y);
    const Rows::Band band = rows.band();
    EXPECT_EQ(band.first, c.first) << c.rows.size() << " rows from " << c.first;
    EXPECT_EQ(band.end, c.end) << c.rows.size() << " rows from " << c.first;
  }
  EXPECT_EQ(Rows::all().band().end, kScreenHeight);
}

}  // namespace
}  // namespace vpc
