// The log of events: every event of the shown planets since the start of the
// simulation, from the one source of events the box and the table read, a
// line each, with the days since the last event of its kind, so that a
// class reads a synodic period off two oppositions. Shown in a text window
// in the help's style that pages through the lines.
#include <cmath>
#include <map>
#include <tuple>

#include "application/calendar_dates.h"
#include "application/measurements.h"
#include "application/texts.h"
#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/text_windows.h"

namespace {

constexpr REAL kDaysPerYear = 365.25;
// The columns of a line: its time, then what happened and to whom.
constexpr std::size_t kWhenColumns = 14;
constexpr std::size_t kWhatColumns = 33;
// The window: at the left, ending at the screen's bottom, a page of 15
// lines between its title and its footer.
constexpr int kLeft = 10;
constexpr int kTop = 270;
constexpr int kPage = 15;

std::size_t characters(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string padded(std::string text, std::size_t width) {
  const std::size_t n = characters(text);
  if (n < width) text.append(width - n, ' ');
  return text;
}

// When, as the clock has it: the date, or the time in years.
std::string when(const OrbitSetup& setup, REAL t, int width) {
  if (setup.day) return local_date(date_after(*setup.day, t));
  std::string text = "t = ";
  text.append(format_fixed(t, width, 2)).append(" ").append(texts().measurements.years);
  return text;
}

// Events of one kind: the same kind of the same planet, on the same side of
// the Sun where the kind has a side.
using KindKey = std::tuple<int, EventKind, bool>;
KindKey kind_of(const SkyEvent& event) {
  const bool sided =
      event.kind == EventKind::GreatestElongation || event.kind == EventKind::Quadrature;
  return {event.planet, event.kind, sided && event.elongation_deg > 0};
}

}  // namespace

std::string event_log_title(const OrbitSetup& setup, REAL t) {
  const Texts::EventLogTexts& log = texts().event_log;
  std::string title(log.title);
  title.append(" ").append(when(setup, 0, 0)).append(log.until).append(when(setup, t, 0));
  return padded(title, kEventLogColumns);
}

std::vector<std::string> event_log_lines(const OrbitSetup& setup, REAL t,
                                         std::array<bool, kMeasuredPlanets> shown) {
  const Texts::EventLogTexts& log = texts().event_log;
  std::vector<std::string> lines;
  std::map<KindKey, REAL> last;
  for (const SkyEvent& event : events_between(setup, std::nullopt, t)) {
    if (!shown[static_cast<std::size_t>(event.planet)]) continue;
    // Piece by piece: g++ 12 in Release warns of an overlap that joined
    // strings never have.
    std::string line = " ";
    line.append(padded(when(setup, event.t, 7), kWhenColumns)).append(" ");
    std::string what(event_name(log.names, event));
    if (event.kind == EventKind::GreatestElongation) {
      const std::string angle = elongation_text(event.elongation_deg);
      what.append(" ").append(angle.substr(angle.find_first_not_of(' ')));
    }
    what.append(" ").append(name_of_planet(setup, event.planet));
    line.append(padded(what, kWhatColumns));
    const auto [before, first] = last.try_emplace(kind_of(event), event.t);
    if (!first) {
      const long days = std::lround((event.t - before->second) * kDaysPerYear);
      line.append(" ").append(std::to_string(days)).append(" ").append(log.days).append(" ");
      line.append(event_name(log.after_last, event));
      before->second = event.t;
    }
    lines.push_back(padded(line, kEventLogColumns));
  }
  return lines;
}

void show_event_log() {
  const Texts::EventLogTexts& log = texts().event_log;
  const bool orbits = orbit_model == 1 || orbit_model == 2;
  const OrbitSetup setup = orbit_setup();
  std::vector<std::string> lines;
  if (orbits)
    for (const std::string& line : event_log_lines(setup, T, {VENUS_, MARS_}))
      lines.push_back(cp437(line));
  if (lines.empty()) lines.push_back(cp437(padded(std::string(log.none), kEventLogColumns)));
  const std::string title =
      orbits ? event_log_title(setup, T) : padded(std::string(log.title), kEventLogColumns);
  scrolled_text_window(kLeft, kTop, kPage, cp437(title), lines, cp437(log.footer));
}
