#include "tests/support/text_boxes.h"

#include "platform/interface/graphics_device.h"

namespace {

template <std::size_t N>
Lines all(const std::array<std::string_view, N>& lines) {
  return Lines(lines.begin(), lines.end());
}

const TextBox kBoxes[] = {
    // A bar title starts 2 pixels into its box of 107.
    {"bar_titles", [](const Texts& t) { return all(t.bar_titles); }, DefaultFont, 1, 104, true},
    // The pull-downs and the help menu: their width is the German one.
    {"file_menu", [](const Texts& t) { return all(t.file_menu); }, DefaultFont, 1, 8 * 22, true},
    {"simulation_menu", [](const Texts& t) { return all(t.simulation_menu); }, DefaultFont, 1,
     8 * 27, true},
    {"symbol_menu", [](const Texts& t) { return all(t.symbol_menu); }, DefaultFont, 1, 8 * 15,
     true},
    {"help_menu", [](const Texts& t) { return all(t.help_menu); }, DefaultFont, 1, 8 * 17, true},
    {"quit_menu", [](const Texts& t) { return all(t.quit_menu); }, DefaultFont, 1, 8 * 18, true},
    // The choice of planets: its title as wide as its lines, 24 characters
    // (planet_choice_test.cpp holds the pairs' names to their 21).
    {"planets_menu", [](const Texts& t) { return Lines{t.planets_title}; }, DefaultFont, 1, 8 * 24,
     true},
    {"settings_menu",
     [](const Texts& t) {
       return Lines{t.settings_title, t.settings_separator};
     },
     DefaultFont, 1, 8 * 24, true},
    // An option leaves three characters of the 24 for the check mark.
    {"settings_options",
     [](const Texts& t) {
       return Lines{t.planet_symbols, t.orbit_traces,
                    t.quadrilateral,  t.grid,
                    t.planet_a,       t.planet_b,
                    t.venus,          t.mars,
                    t.mercury,        t.jupiter,
                    t.saturn,         t.clock,
                    t.legend,         t.measurements.option,
                    t.time_marks};
     },
     DefaultFont, 1, 8 * 21, true},
    // The window titles in the small triplex over a window 314 wide; their
    // bar is 12 pixels per character, so the length stays.
    {"world_titles",
     [](const Texts& t) {
       return Lines{t.heliocentric_title, t.geocentric_title};
     },
     TriplexFont, 1, 314, true},
    // Legend names from x = 130 to the legend's frame at 210.
    {"legend",
     [](const Texts& t) {
       return Lines{t.sun,          t.earth,       t.legend_planet_a, t.legend_planet_b,
                    t.legend_venus, t.legend_mars, t.legend_mercury,  t.legend_jupiter,
                    t.legend_saturn};
     },
     DefaultFont, 1, 80, true},
    // The clock box's caption from x = 284 to its frame at 440; the line
    // below holds the time in its blanks, and the unit after them may be
    // longer than the German one.
    {"clock_caption", [](const Texts& t) { return Lines{t.clock_caption}; }, DefaultFont, 1, 156,
     false},
    {"clock_line", [](const Texts& t) { return Lines{t.clock_line}; }, DefaultFont, 1, 156, false},
    // The dates the real system has, in place of the clock's caption and of
    // the date dialogue's title.
    {"sky_range", [](const Texts& t) { return Lines{t.sky_range}; }, DefaultFont, 1, 156, false},
    // The measurements box: 23 columns from x = 450 to its frame at 638;
    // where a planet is seen after its elongation's seven columns, its
    // motion beside its name, its distance's unit after "0.00 ", its
    // constellation beside the distance, its lit part before "100%", the
    // events (a greatest elongation with its angle and side, the others),
    // the sides of the Sun in one letter.
    {"measurements_sky",
     [](const Texts& t) {
       const MeasurementTexts& m = t.measurements;
       return Lines{m.morning_sky, m.evening_sky, m.near_sun, m.all_night};
     },
     DefaultFont, 1, 8 * 16, false},
    {"measurements_motion", [](const Texts& t) { return Lines{t.measurements.retrograde}; },
     DefaultFont, 1, 8 * 10, false},
    {"measurements_unit", [](const Texts& t) { return Lines{t.measurements.au}; }, DefaultFont, 1,
     8 * 3, false},
    {"measurements_constellations",
     [](const Texts& t) { return all(t.measurements.constellations); }, DefaultFont, 1, 8 * 15,
     false},
    {"measurements_illuminated", [](const Texts& t) { return Lines{t.measurements.illuminated}; },
     DefaultFont, 1, 8 * 11, false},
    {"measurements_events",
     [](const Texts& t) {
       const MeasurementTexts& m = t.measurements;
       const EventNames& e = m.events;
       return Lines{e.conjunction,        e.inferior_conjunction, e.superior_conjunction,
                    e.opposition,         e.quadrature_east,      e.quadrature_west,
                    e.retrograde_station, e.direct_station};
     },
     DefaultFont, 1, 8 * 23, false},
    {"measurements_greatest_elongation",
     [](const Texts& t) {
       const EventNames& e = t.measurements.events;
       return Lines{e.greatest_elongation_east, e.greatest_elongation_west};
     },
     DefaultFont, 1, 8 * 17, false},
    {"measurements_sides",
     [](const Texts& t) {
       return Lines{t.measurements.east, t.measurements.west};
     },
     DefaultFont, 1, 8, true},
    // The time-step window: from x = 4 inside it to its frame at 120.
    {"time_step",
     [](const Texts& t) {
       return Lines{t.time_step_title, t.time_step_line};
     },
     DefaultFont, 1, 116, true},
    // The dialogue of "go to a moment": 26 columns from x = 4 inside its
    // window; the line with the field (columns 5 to 11 or 14) keeps them
    // blank (Texts.FieldsAndListingColumnsKeepTheirPlaces).
    {"go_to",
     [](const Texts& t) {
       return Lines{t.go_to_title, t.go_to_date_title, t.go_to_line, t.go_to_date_line,
                    t.go_to_range};
     },
     DefaultFont, 1, 8 * 26, false},
    // Between two dates of ten characters and a blank, in the same 26.
    {"go_to_until", [](const Texts& t) { return Lines{t.go_to_until}; }, DefaultFont, 1, 8 * 5,
     false},
    // The step buttons: 76 pixels, two for the bevel on each side.
    {"step_buttons",
     [](const Texts& t) {
       return Lines{t.step_back_button, t.step_forward_button};
     },
     DefaultFont, 1, 72, false},
    // The log of events: its title before the span of two dates or times
    // (up to 14 characters each and the word between) in its 76 columns;
    // the line when there is none; the footer, whose last 16 columns are
    // the window's own; the interval "1234 Tage nach der letzten" after the
    // time (14) and what and whose (33), each after a blank.
    {"event_log_title", [](const Texts& t) { return Lines{t.event_log.title}; }, DefaultFont, 1,
     8 * (76 - 2 * 14 - 6), false},
    {"event_log_none", [](const Texts& t) { return Lines{t.event_log.none}; }, DefaultFont, 1,
     8 * 76, false},
    {"event_log_footer",
     [](const Texts& t) {
       const std::string_view footer = t.event_log.footer;
       return Lines{footer.substr(0, footer.find_last_not_of(' ') + 1)};
     },
     DefaultFont, 1, 8 * 60, false},
    // The events' names in the log: 33 columns for what and whose, a blank
    // and a planet's name of up to eight letters after each; a greatest
    // elongation (of an inner planet, whose name has seven at most) has
    // its angle and side between them ("46° O" and a blank).
    {"event_log_names",
     [](const Texts& t) {
       const EventNames& e = t.event_log.names;
       return Lines{e.conjunction,        e.inferior_conjunction, e.superior_conjunction,
                    e.opposition,         e.quadrature_east,      e.quadrature_west,
                    e.retrograde_station, e.direct_station};
     },
     DefaultFont, 1, 8 * (33 - 9), false},
    {"event_log_greatest_elongation",
     [](const Texts& t) {
       const EventNames& e = t.event_log.names;
       return Lines{e.greatest_elongation_east, e.greatest_elongation_west};
     },
     DefaultFont, 1, 8 * (33 - 8 - 6), false},
    {"event_log_interval",
     [](const Texts& t) {
       const EventNames& a = t.event_log.after_last;
       Lines lines{a.conjunction,     a.inferior_conjunction,     a.superior_conjunction,
                   a.opposition,      a.greatest_elongation_east, a.greatest_elongation_west,
                   a.quadrature_east, a.quadrature_west,          a.retrograde_station,
                   a.direct_station};
       return lines;
     },
     DefaultFont, 1, 8 * (76 - 1 - 14 - 1 - 33 - 1 - 4 - 1 - 4 - 1), false},
    {"event_log_days", [](const Texts& t) { return Lines{t.event_log.days}; }, DefaultFont, 1,
     8 * 4, false},
    // Help texts: the window's width is that of the German line 1.
    {"overview", [](const Texts& t) { return all(t.overview); }, DefaultFont, 1, 8 * 74, true},
    {"teaching_1", [](const Texts& t) { return all(t.teaching_1); }, DefaultFont, 1, 8 * 76, true},
    {"teaching_2", [](const Texts& t) { return all(t.teaching_2); }, DefaultFont, 1, 8 * 73, true},
    {"teaching_3", [](const Texts& t) { return all(t.teaching_3); }, DefaultFont, 1, 8 * 76, true},
    {"coordinates", [](const Texts& t) { return all(t.coordinates); }, DefaultFont, 1, 8 * 75,
     true},
    {"display", [](const Texts& t) { return all(t.display); }, DefaultFont, 1, 8 * 75, true},
    {"program_info", [](const Texts& t) { return all(t.program_info); }, DefaultFont, 1, 8 * 75,
     true},
    // The caption of the medieval picture runs down from y = 20 to the
    // screen's bottom edge.
    {"picture_caption", [](const Texts& t) { return Lines{t.picture_caption}; }, TriplexFont, 4,
     460, false},
    {"picture_missing", [](const Texts& t) { return Lines{t.picture_missing}; }, DefaultFont, 1,
     440, true},
    // Title and subtitle from x = 123 to the right edge of the white block.
    {"title", [](const Texts& t) { return Lines{t.title}; }, TriplexFont, 7, 397, false},
    {"subtitle", [](const Texts& t) { return all(t.subtitle); }, TriplexFont, 2, 397, false},
    // Footer: the left column ends where the blanks for the emblem begin,
    // the right one at the end of the 71 characters.
    {"footer_left",
     [](const Texts& t) {
       return Lines{t.footer[0].left, t.footer[1].left, t.footer[2].left};
     },
     DefaultFont, 1, 8 * 22, false},
    {"footer_right",
     [](const Texts& t) {
       return Lines{t.footer[0].right, t.footer[1].right, t.footer[2].right};
     },
     DefaultFont, 1, 8 * 23, false},
};

}  // namespace

std::span<const TextBox> text_boxes() {
  return kBoxes;
}

Lines all_texts(const Texts& language) {
  Lines out;
  for (const TextBox& box : kBoxes) {
    const Lines lines = box.lines(language);
    out.insert(out.end(), lines.begin(), lines.end());
  }
  return out;
}
