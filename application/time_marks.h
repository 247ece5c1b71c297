// Time marks on the traces: a short stroke across each body's trace at
// regular moments, in its trace colour, in both windows, so that a class
// reads dates off a loop. Undated models mark every 30 days from the
// start and write the day count at every third mark; the real system at a
// date marks the first of each month and writes the month's number. Marks
// are part of the picture, as the traces are (the record takes them back
// with a step), drawn before the moving elements of a step.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "application/orbisduo.h"

// The settings menu's line 12. Off at every restart.
extern bool time_marks_shown;
// Off, and nothing drawn or learned kept, as at a fresh start.
void reset_time_marks();
// The windows were drawn anew: the marks go on from the next step's moment.
void marks_new_screen();
// The marks of the moments since the step before, up to T (at T = 0 the
// start's own), for the bodies shown; into the record alone while
// record_only.
void draw_time_marks();
// The labels of every mark from the start up to `to` years learned at once,
// ahead of a run that draws them all.
void prepare_time_marks(REAL to);
// The picture went back to the moment `t`: the marks go on from there.
void marks_taken_back(REAL t);

struct TimeMark {
  REAL t = 0;  // years
  // Its text, or none for a mark without one.
  std::optional<std::string> label;
};
// The marks of the orbits `setup` after `after` years up to `to` years (with
// no `after`, from the start, its own moment included), in time order.
std::vector<TimeMark> time_marks_between(const OrbitSetup& setup, std::optional<REAL> after,
                                         REAL to);
// Where a mark of the body `body` in the world `world` lies, in the plot
// area's columns and rows (PUNKT's mapping), and the pixels of its stroke.
struct MarkPixels {
  int column = 0;
  int row = 0;
  std::vector<std::pair<int, int>> stroke;
};
MarkPixels mark_pixels(const OrbitSetup& setup, REAL t, std::uint8_t world, int body);
