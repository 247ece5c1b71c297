// The application screen: the heliocentric and the geocentric world window
// side by side, the legend box, the clock box, the central bodies and the
// trace points the planets leave during a normal run.
//
// The clock counts Earth years; for the real system at a date it shows the
// date of the run's present moment instead. With Jupiter or Saturn the
// windows hold their orbits, and marks on the axes give the scale in AU.
#include <algorithm>
#include <cmath>
#include <string>

#include "application/calendar_dates.h"
#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/planet_choice.h"
#include "application/texts.h"
#include "application/time_marks.h"
#include "application/trace_record.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"

namespace {

struct LegendRow {
  int symbol_row;
  std::uint8_t colour;
  std::string_view name;
};

// All four bodies of each model, whatever VENUS_ and MARS_ say; the real
// model's with its planets.
std::array<LegendRow, 4> legend_rows(std::int16_t model) {
  const Texts& t = texts();
  if (model != 2)
    return {{{0, Yellow, t.sun},
             {2, LightCyan, t.earth},
             {3, LightRed, t.legend_planet_a},
             {4, LightMagenta, t.legend_planet_b}}};
  const auto row = [](Planet p) {
    return LegendRow{planet_symbol_row(p), planet_colour(p), legend_name(p)};
  };
  return {{{0, Yellow, t.sun},
           row(real_planets.inner),
           {2, LightCyan, t.earth},
           row(real_planets.outer)}};
}

// The date in the middle of the clock box's value line.
constexpr int kDateX = 40;

// Draws nothing for a type outside 1 to 3 or a missing picture; the row is not checked.
void put_symbol(int x, int y, int row, int type, int mode) {
  if (type < 1 || type > 3 || PLANETP[row][type] == nullptr) return;
  PutImage(x, y, PLANETP[row][type], mode);
}

// The scale's strokes reach this far to each side of the axis: one pixel,
// two at every fifth AU, which carries the label.
constexpr int kStrokeHalf = 1;
constexpr int kLabelledStrokeHalf = 2;
constexpr int kLabelledEvery = 5;
constexpr int kLabelGap = 2;

// The marks are drawn for the orbits of the real model with an outer planet
// other than Mars, whose windows are wider than the Parts' own.
bool scale_marked() {
  return orbit_model == 2 && orbit_planets.outer != Planet::Mars;
}

// A trace point as PUNKT plots it, and into the record.
void trace_point(REAL x, REAL y, std::uint8_t world, std::uint8_t colour) {
  if (!record_only) PUNKT(x, y, world, colour);
  record_pixel(world, world_column(world, x), world_row_rounded(world, y), colour);
}

}  // namespace

void BLAU() {
  FARBBLOCK(0, 0, 639, 479, Blue);
}

void WELTDEFINIEREN() {
  BLAU();
  record_new_screen();
  marks_new_screen();
  const std::string helio_title = cp437(texts().heliocentric_title);
  const std::string geo_title = cp437(texts().geocentric_title);
  if (NETZ) {
    WELTDEF(1, helio_title, -MA, MA, -MA, MA, "", "");
    WELTDEF(2, geo_title, -MA, MA, -MA, MA, "", "");
    WELTCLS(1);
    WELTCLS(2);
    scale_marks();
  } else {
    WELTCLSDEF(1, helio_title, -MA, MA, -MA, MA, "", "");
    WELTCLSDEF(2, geo_title, -MA, MA, -MA, MA, "", "");
  }
  PLANETENLEGENDE(LEGENDE);
  UHRRAHMEN(UHR);
  if (measurements_shown) measurements_frame(true);
}

void scale_marks() {
  if (!scale_marked()) return;
  const std::string unit(texts().measurements.au);
  for (std::uint8_t world = 1; world <= 2; ++world) {
    const R_INTE& k = KOOR[world];
    const R_REAL& w = WELT[world];
    if (!(w.X1 < 0 && w.X2 > 0 && w.Y1 < 0 && w.Y2 > 0)) continue;
    // Where WELTCLS drew the axes, in the plot area's coordinates.
    FENSTER_(world);
    const int axis_x =
        static_cast<int>(std::round(k.X1 - w.X1 * (k.X2 - k.X1) / (w.X2 - w.X1))) - (k.X1 + 1);
    const int axis_y =
        static_cast<int>(std::round(k.Y2 + w.Y1 * (k.Y2 - k.Y1 - 1) / (w.Y2 - w.Y1))) - (k.Y1 + 1);
    const int right = k.X2 - k.X1 - 2;
    SetColor(AKCOLOR);
    SetTextStyle(SmallFont, HorizDir, 1);
    for (int n = 1; n <= static_cast<int>(std::max(w.X2, w.Y2)); ++n) {
      const int half = n % kLabelledEvery == 0 ? kLabelledStrokeHalf : kStrokeHalf;
      for (const int side : {-1, 1}) {
        const int x = world_column(world, side * n);
        const int y = world_row_rounded(world, side * n);
        Line(x, axis_y - half, x, axis_y + half);
        Line(axis_x - half, y, axis_x + half, y);
      }
      if (n % kLabelledEvery != 0 || n > w.X2) continue;
      const std::string label = std::to_string(n) + " " + unit;
      const int width = TextWidth(label);
      const int left = std::min(world_column(world, n) - width / 2, right - width);
      OutTextXY(left, axis_y + kLabelledStrokeHalf + kLabelGap, label);
    }
    SetTextStyle(DefaultFont, HorizDir, 1);
    FENSTER0();
  }
}

void PLANETENLEGENDE(bool AN) {
  if (!AN) {
    FARBBLOCK(XTAB - 6, YTAB - 7, XTAB + 200, 479, Blue);
    return;
  }
  SETAKCOLOR(Yellow);
  XTAB = 10;
  YTAB = 400;
  DYTAB = 18;
  BLOCK(XTAB - 6, YTAB - 7, XTAB + 200, 479, 0);
  RECHTECK(XTAB - 6, YTAB - 7, XTAB + 200, 479, White);
  const std::array<LegendRow, 4> rows = legend_rows(DATEIART);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const int y = YTAB + static_cast<int>(k) * DYTAB;
    put_symbol(XTAB, y, rows[k].symbol_row, 1, XORPut);
    put_symbol(XTAB + 90, y, rows[k].symbol_row, 2, XORPut);
    Line(XTAB + 20, y + 4, XTAB + 70, y + 4);
    TEXTAUSGABE(XTAB + 120, y, cp437(rows[k].name));
    SETAKCOLOR(k + 1 < rows.size() ? rows[k + 1].colour : std::uint8_t{White});
  }
}

void UHRRAHMEN(bool AN) {
  if (AN) {
    BLOCK(XUHR, YUHR, XUHR + 160, YUHR + 40, 0);
    RECHTECK(XUHR, YUHR, XUHR + 160, YUHR + 40, Yellow);
    if (orbit_day) {
      // The date of the moment the orbits stand at, at once.
      TEXTINVERSE(XUHR + 4, YUHR + 3, cp437(texts().date_caption));
      UHRZEIT();
    } else {
      TEXTINVERSE(XUHR + 4, YUHR + 3, cp437(texts().clock_caption));
      TEXTAUSGABE(XUHR + 4, YUHR + 20, cp437(texts().clock_line));
    }
  } else {
    FARBBLOCK(XUHR, YUHR, XUHR + 160, YUHR + 40, Blue);
  }
}

void UHRZEIT() {
  if (const std::optional<CalendarDate> date = orbit_date()) {
    TEXTAUSGABE(XUHR + kDateX, YUHR + 20, local_date(*date));
    return;
  }
  ZAHLAUSGABE(XUHR + 65, YUHR + 20, T, 7, 2);
}

void range_end_note(bool on) {
  if (!on) {
    UHRRAHMEN(UHR);
    return;
  }
  UHRRAHMEN(true);
  TEXTINVERSE(XUHR + 4, YUHR + 3, cp437(texts().sky_range));
}

void ZENTRALKOERPER() {
  put_symbol(156, 204, 0, PUNKTART, CopyPut);
  put_symbol(477, 204, 2, PUNKTART, CopyPut);
  record_background_changed();
}

std::uint8_t trace_colour(std::int16_t model, int body) {
  if (body == 0) return Yellow;
  const bool simplified = model == 1;
  if (body == (simplified ? 1 : 2)) return LightCyan;
  if (simplified) return body == 3 ? LightMagenta : LightRed;
  return planet_colour(body == 3 ? real_planets.outer : real_planets.inner);
}

void ZEICHNEBAHNPUNKTE() {
  if (DATEIART != 1 && DATEIART != 2) return;
  const bool simplified = DATEIART == 1;
  const int earth = simplified ? 1 : 2;
  const int inner = simplified ? 2 : 1;
  const int outer = 3;
  const std::uint8_t inner_colour = trace_colour(DATEIART, inner);
  const std::uint8_t outer_colour = trace_colour(DATEIART, outer);
  trace_point(X[0], Y[0], 1, Yellow);
  trace_point(X[0] - X[earth], Y[0] - Y[earth], 2, Yellow);
  trace_point(X[earth], Y[earth], 1, LightCyan);
  if (VENUS_) {
    trace_point(X[inner], Y[inner], 1, inner_colour);
    trace_point(X[inner] - X[earth], Y[inner] - Y[earth], 2, inner_colour);
  }
  if (MARS_) {
    trace_point(X[outer], Y[outer], 1, outer_colour);
    trace_point(X[outer] - X[earth], Y[outer] - Y[earth], 2, outer_colour);
  }
}
