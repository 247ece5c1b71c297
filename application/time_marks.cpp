// Time marks: at each mark's moment, in closed form, every shown body's
// place in both windows gets a stroke of five pixels across the direction
// it moves in on the screen, and a label (where the mark has one) just to
// the right of that direction, clear of the trace: outside the circles, and
// on either side of a loop as the planet turns.
//
// Labels are in the small font. What pixels a text of it sets is learned
// once per text on the hidden page and kept (a text sets the same pixels
// wherever it is written), so that a label is drawn, put into the record and
// taken back pixel by pixel, as the traces are.
#include "application/time_marks.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "application/calendar_dates.h"
#include "application/trace_record.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"
#include "platform/interface/image_format.h"
#include "platform/interface/screen.h"

bool time_marks_shown = false;

namespace {

constexpr REAL kDaysPerYear = 365.25;
// Undated models: a mark every 30 days, the day count on every third.
constexpr int kMarkDays = 30;
constexpr int kLabelEvery = 3;
// A mark belongs to the step it lies in, or to the one it ends within
// rounding.
constexpr REAL kDayRounding = 1e-6;
// The stroke reaches two pixels to each side; the direction of motion is
// taken over half a day to each side.
constexpr int kStrokeHalf = 2;
constexpr REAL kDirectionYears = 0.5 / kDaysPerYear;
// A label's nearest pixel this far from the mark's centre.
constexpr REAL kLabelGap = 4;
constexpr int kLabelSize = 1;
// A label is learned in the top left corner of the hidden page, in its box
// with this much room around it.
constexpr int kLearnMargin = 4;

// The marks are drawn up to this moment; none: from the next step on.
std::optional<REAL> marks_through;

// The pixels a label's text sets, from the point OutTextXY is given.
struct Label {
  std::vector<std::pair<int, int>> pixels;
  REAL centre_x = 0;
  REAL centre_y = 0;
  REAL width = 0;
  REAL height = 0;
};
std::map<std::string, Label> labels;

// The labels `texts` not known yet, learned together: each written in a
// cell of its own on the hidden page, the cells side by side and row below
// row, and read back at once, a page at a time.
void learn_labels(const std::vector<std::string>& texts) {
  std::vector<std::string> unknown;
  for (const std::string& text : texts)
    if (!labels.contains(text) && std::find(unknown.begin(), unknown.end(), text) == unknown.end())
      unknown.push_back(text);
  if (unknown.empty()) return;
  SetActivePage(1);
  SetTextStyle(SmallFont, HorizDir, kLabelSize);
  int cell_width = 0;
  for (const std::string& text : unknown) cell_width = std::max(cell_width, TextWidth(text));
  cell_width = std::min(cell_width + 2 * kLearnMargin, kScreenWidth);
  const int cell_height = TextHeight("0") + 2 * kLearnMargin;
  const std::size_t columns = static_cast<std::size_t>(kScreenWidth / cell_width);
  const std::size_t per_page = columns * static_cast<std::size_t>(kScreenHeight / cell_height);
  SetColor(White);
  for (std::size_t first = 0; first < unknown.size(); first += per_page) {
    const std::size_t count = std::min(per_page, unknown.size() - first);
    const int width = static_cast<int>(std::min(count, columns)) * cell_width;
    const int height = static_cast<int>((count + columns - 1) / columns) * cell_height;
    const auto corner = [&](std::size_t i) {
      return std::pair{static_cast<int>(i % columns) * cell_width,
                       static_cast<int>(i / columns) * cell_height};
    };
    Bar(0, 0, width - 1, height - 1);
    for (std::size_t i = 0; i < count; ++i) {
      const auto [x, y] = corner(i);
      OutTextXY(x + kLearnMargin, y + kLearnMargin, unknown[first + i]);
    }
    std::vector<std::uint8_t> image(ImageSize(0, 0, width - 1, height - 1));
    GetImage(0, 0, width - 1, height - 1, image.data());
    for (std::size_t i = 0; i < count; ++i) {
      const auto [x0, y0] = corner(i);
      Label label;
      int left = cell_width, top = cell_height, right = -1, bottom = -1;
      for (int y = 0; y < cell_height; ++y)
        for (int x = 0; x < cell_width; ++x) {
          if (image_format::pixel(image.data(), x0 + x, y0 + y) == 0) continue;
          label.pixels.emplace_back(x - kLearnMargin, y - kLearnMargin);
          left = std::min(left, x);
          top = std::min(top, y);
          right = std::max(right, x);
          bottom = std::max(bottom, y);
        }
      if (right >= 0) {
        label.centre_x = (left + right) / 2.0 - kLearnMargin;
        label.centre_y = (top + bottom) / 2.0 - kLearnMargin;
        label.width = right - left + 1;
        label.height = bottom - top + 1;
      }
      labels.emplace(unknown[first + i], std::move(label));
    }
  }
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(AKCOLOR);
  SetActivePage(0);
}

const Label& label_of(const std::string& text) {
  learn_labels({text});
  return labels.at(text);
}

// The bodies marked in a world: its index into X and Y. The Sun rests in
// window 1 and the Earth in window 2.
std::vector<int> marked_bodies(std::uint8_t world) {
  const bool simplified = DATEIART == 1;
  const int earth = simplified ? 1 : 2;
  const int inner = simplified ? 2 : 1;
  std::vector<int> bodies{world == 1 ? earth : 0};
  if (VENUS_) bodies.push_back(inner);
  if (MARS_) bodies.push_back(3);
  return bodies;
}

int earth_of(std::int16_t model) {
  return model == 1 ? 1 : 2;
}

// The body's place in the world at `t`, in the plot area's real columns
// and rows.
struct Place {
  REAL column;
  REAL row;
};
Place place_at(const OrbitSetup& setup, REAL t, std::uint8_t world, int body) {
  const BodyPositions at = positions_at(setup, t);
  const std::size_t b = static_cast<std::size_t>(body);
  const std::size_t e = static_cast<std::size_t>(earth_of(DATEIART));
  REAL x = at.x[b];
  REAL y = at.y[b];
  if (world == 2) {
    x -= at.x[e];
    y -= at.y[e];
  }
  const R_REAL& w = WELT[world];
  return Place{(x - w.X1) * w.MX, (w.Y2 - y) * w.MY};
}

// The unit vector to the right of the body's motion on the screen.
std::pair<REAL, REAL> right_of_motion(const OrbitSetup& setup, REAL t, std::uint8_t world,
                                      int body) {
  const Place before = place_at(setup, t - kDirectionYears, world, body);
  const Place after = place_at(setup, t + kDirectionYears, world, body);
  const REAL dc = after.column - before.column;
  const REAL dr = after.row - before.row;
  const REAL length = std::hypot(dc, dr);
  if (!(length > 1e-9)) return {0, 1};
  return {-dr / length, dc / length};
}

void put(std::uint8_t world, int column, int row, std::uint8_t colour) {
  if (!record_only) PutPixel(column, row, colour);
  record_pixel(world, column, row, colour);
}

void draw_mark(const OrbitSetup& setup, const TimeMark& mark) {
  for (std::uint8_t world = 1; world <= 2; ++world) {
    if (!record_only) FENSTER_(world);
    for (int body : marked_bodies(world)) {
      const std::uint8_t colour = trace_colour(DATEIART, body);
      const MarkPixels pixels = mark_pixels(setup, mark.t, world, body);
      for (const auto& [column, row] : pixels.stroke) put(world, column, row, colour);
      if (!mark.label) continue;
      const Label& label = label_of(*mark.label);
      if (label.pixels.empty()) continue;
      const auto [nx, ny] = right_of_motion(setup, mark.t, world, body);
      const REAL reach =
          kLabelGap + (std::fabs(nx) * label.width + std::fabs(ny) * label.height) / 2;
      const int x = static_cast<int>(std::lround(pixels.column + reach * nx - label.centre_x));
      const int y = static_cast<int>(std::lround(pixels.row + reach * ny - label.centre_y));
      for (const auto& [dx, dy] : label.pixels) put(world, x + dx, y + dy, colour);
    }
    if (!record_only) FENSTER0();
  }
}

}  // namespace

void reset_time_marks() {
  time_marks_shown = false;
  marks_through.reset();
  labels.clear();
}

void marks_new_screen() {
  marks_through.reset();
}

void draw_time_marks() {
  if (!time_marks_shown || (orbit_model != 1 && orbit_model != 2)) {
    marks_through.reset();
    return;
  }
  if (!marks_through && T != 0) {
    marks_through = T;
    return;
  }
  const OrbitSetup setup = orbit_setup();
  for (const TimeMark& mark : time_marks_between(setup, marks_through, T)) draw_mark(setup, mark);
  marks_through = T;
}

void prepare_time_marks(REAL to) {
  if (!time_marks_shown || (orbit_model != 1 && orbit_model != 2)) return;
  std::vector<std::string> texts;
  for (const TimeMark& mark : time_marks_between(orbit_setup(), std::nullopt, to))
    if (mark.label) texts.push_back(*mark.label);
  learn_labels(texts);
}

void marks_taken_back(REAL t) {
  if (marks_through && *marks_through > t) marks_through = t;
}

std::vector<TimeMark> time_marks_between(const OrbitSetup& setup, std::optional<REAL> after,
                                         REAL to) {
  std::vector<TimeMark> marks;
  // Days since the orbits' start: the first mark's day may be this one.
  const REAL from_day = after ? *after * kDaysPerYear + kDayRounding : -kDayRounding;
  const REAL to_day = to * kDaysPerYear + kDayRounding;
  if (!(to_day >= from_day)) return marks;
  if (!setup.day) {
    for (long k = static_cast<long>(std::floor(from_day / kMarkDays)) + 1; k * kMarkDays <= to_day;
         ++k) {
      if (k < 0) continue;
      TimeMark mark{k * kMarkDays / kDaysPerYear, std::nullopt};
      if (k % kLabelEvery == 0) mark.label = std::to_string(k * kMarkDays);
      marks.push_back(mark);
    }
    return marks;
  }
  const std::int32_t start = *setup.day;
  // The first day of the month the interval begins in, then month by month.
  CalendarDate first = date_of_day(start + static_cast<std::int32_t>(std::floor(from_day)));
  first.day = 1;
  for (;;) {
    const std::int32_t day = day_number(first) - start;
    if (day > to_day) break;
    if (day > from_day) marks.push_back(TimeMark{day / kDaysPerYear, std::to_string(first.month)});
    first.month = first.month == 12 ? 1 : first.month + 1;
    if (first.month == 1) ++first.year;
  }
  return marks;
}

MarkPixels mark_pixels(const OrbitSetup& setup, REAL t, std::uint8_t world, int body) {
  const BodyPositions at = positions_at(setup, t);
  const std::size_t b = static_cast<std::size_t>(body);
  const std::size_t e = static_cast<std::size_t>(earth_of(DATEIART));
  const REAL x = world == 2 ? at.x[b] - at.x[e] : at.x[b];
  const REAL y = world == 2 ? at.y[b] - at.y[e] : at.y[b];
  MarkPixels pixels;
  pixels.column = world_column(world, x);
  pixels.row = world_row_rounded(world, y);
  const auto [nx, ny] = right_of_motion(setup, t, world, body);
  for (int j = -kStrokeHalf; j <= kStrokeHalf; ++j) {
    const std::pair<int, int> p{pixels.column + static_cast<int>(std::lround(j * nx)),
                                pixels.row + static_cast<int>(std::lround(j * ny))};
    if (std::find(pixels.stroke.begin(), pixels.stroke.end(), p) == pixels.stroke.end())
      pixels.stroke.push_back(p);
  }
  return pixels;
}
