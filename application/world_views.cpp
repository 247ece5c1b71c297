// The application screen: the heliocentric and the geocentric world window
// side by side, the legend box, the clock box, the central bodies and the
// trace points the planets leave during a normal run.
//
// The clock counts Earth years; for the real system at a date it shows the
// date of the run's present moment instead.
#include "application/calendar_dates.h"
#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/texts.h"
#include "application/time_marks.h"
#include "application/trace_record.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"

namespace {

struct LegendRow {
  int symbol_row;
  Colors colour;
  std::string_view Texts::*name;
};

// All four bodies of each model, whatever VENUS_ and MARS_ say.
constexpr std::array<LegendRow, 4> kSimplifiedLegend{{{0, Yellow, &Texts::sun},
                                                      {2, LightCyan, &Texts::earth},
                                                      {3, LightRed, &Texts::legend_planet_a},
                                                      {4, LightMagenta, &Texts::legend_planet_b}}};
constexpr std::array<LegendRow, 4> kRealLegend{{{0, Yellow, &Texts::sun},
                                                {1, LightGreen, &Texts::legend_venus},
                                                {2, LightCyan, &Texts::earth},
                                                {3, LightRed, &Texts::legend_mars}}};

// The date in the middle of the clock box's value line.
constexpr int kDateX = 40;

void put_symbol(int x, int y, int row, int type, int mode) {
  if (type < 1 || type > 3 || PLANETP[row][type] == nullptr) return;
  PutImage(x, y, PLANETP[row][type], mode);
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
  } else {
    WELTCLSDEF(1, helio_title, -MA, MA, -MA, MA, "", "");
    WELTCLSDEF(2, geo_title, -MA, MA, -MA, MA, "", "");
  }
  PLANETENLEGENDE(LEGENDE);
  UHRRAHMEN(UHR);
  if (measurements_shown) measurements_frame(true);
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
  const std::array<LegendRow, 4>& rows = DATEIART == 2 ? kRealLegend : kSimplifiedLegend;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const int y = YTAB + static_cast<int>(k) * DYTAB;
    put_symbol(XTAB, y, rows[k].symbol_row, 1, XORPut);
    put_symbol(XTAB + 90, y, rows[k].symbol_row, 2, XORPut);
    Line(XTAB + 20, y + 4, XTAB + 70, y + 4);
    TEXTAUSGABE(XTAB + 120, y, cp437(texts().*rows[k].name));
    SETAKCOLOR(k + 1 < rows.size() ? rows[k + 1].colour : White);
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
  if (body == 3) return simplified ? LightMagenta : LightRed;
  return simplified ? LightRed : LightGreen;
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
