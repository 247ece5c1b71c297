// The program's texts, one table per language: every text it shows on the
// screen, in UTF-8, padded as the screen wants them (a menu's lines to one
// width, a help text's lines to the width of its window). The German table
// is the reference: each other language fits where the German text stands,
// line for line and blank for blank. A new language is a new table in the
// list of languages (texts.cpp).
//
// The language belongs to the virtual PC's start: the program entry hands it
// over once with `use_language`, before the program runs.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "graphics_toolkit/keyboard_menus.h"
#include "platform/interface/code_page_437.h"

// The program's version, as the build gives it.
inline constexpr std::string_view kVersion = ORBISDUO_VERSION;

// A text put together at compile time from pieces (the version among
// them), padded with blanks to `width` characters; N bytes at most.
template <std::size_t N>
class ComposedText {
 public:
  consteval ComposedText(std::initializer_list<std::string_view> pieces, std::size_t width = 0) {
    std::size_t characters = 0;
    for (std::string_view piece : pieces)
      for (char c : piece) {
        put(c);
        // A UTF-8 character is one byte that does not continue another.
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      }
    for (; characters < width; ++characters) put(' ');
  }
  constexpr std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  consteval void put(char c) {
    if (size_ == N) throw "ComposedText: too long";
    bytes_[size_++] = c;
  }
  std::array<char, N> bytes_{};
  std::size_t size_ = 0;
};

// How a date is written: 26.12.2026 (day first, points) or 2026-12-26 (year
// first, hyphens).
enum class DateOrder { DayFirst, YearFirst };
struct DateForm {
  DateOrder order = DateOrder::YearFirst;
  char separator = '-';
};

// Left and right column of one footer line of the title screen.
struct FooterLine {
  std::string_view left;
  std::string_view right;
};

// The names of the events, by kind and, for a greatest elongation and a
// quadrature, side of the Sun.
struct EventNames {
  std::string_view conjunction;
  std::string_view inferior_conjunction;
  std::string_view superior_conjunction;
  std::string_view opposition;
  std::string_view greatest_elongation_east;
  std::string_view greatest_elongation_west;
  std::string_view quadrature_east;
  std::string_view quadrature_west;
  std::string_view retrograde_station;
  std::string_view direct_station;
};

// The measurements of the lesson: the settings menu's line, the readout
// box below the geocentric window and the table of every step.
struct MeasurementTexts {
  // The settings menu's line 11, three characters shorter than its title.
  std::string_view option;
  // The box: where a planet is seen, its motion, the sides of the Sun (one
  // letter each), the unit of its distance, its lit part and the events (a
  // greatest elongation followed by its angle and side); each fits in the
  // box's 23 columns with what shares its row.
  std::string_view morning_sky;
  std::string_view evening_sky;
  std::string_view near_sun;
  std::string_view all_night;
  std::string_view retrograde;
  std::string_view east;
  std::string_view west;
  std::string_view au;
  std::string_view illuminated;
  EventNames events;
  // After an event's time in years, as on the clock.
  std::string_view years;
  // Before an event's date: "am 19.02.2027".
  std::string_view on_date;
  // The constellations of the zodiac, in the order of Constellation.
  std::array<std::string_view, 13> constellations;
  // The table, in plain ASCII: the fields' separator and the decimal mark
  // that the language's spreadsheets expect, the columns' names, the names
  // of the two models for the comment line of a new simulation and the word
  // before its start date, and the events' names, without the separators,
  // and what joins two events of one step.
  char separator;
  char decimal_mark;
  std::array<std::string_view, 25> columns;
  std::array<std::string_view, 2> model_names;
  std::string_view starting;
  EventNames table_events;
  std::string_view joint;
};

struct Texts {
  // The code that --lang and the page's ?lang= take.
  std::string_view code;

  // Menu bar, titles 1 to 6.
  std::array<std::string_view, 6> bar_titles;
  // File, simulation, symbol and help menus: line 0 the title, then the items.
  std::array<std::string_view, 9> file_menu;
  std::array<std::string_view, 8> simulation_menu;
  std::array<std::string_view, 4> symbol_menu;
  std::array<std::string_view, 10> help_menu;
  // Settings menu: the title and the separator at the full width; each
  // option's name three characters shorter, for the check mark and two
  // blanks or three blanks.
  std::string_view settings_title;
  std::string_view settings_separator;
  std::string_view planet_symbols;
  std::string_view orbit_traces;
  std::string_view quadrilateral;
  std::string_view grid;
  std::string_view planet_a;
  std::string_view planet_b;
  std::string_view venus;
  std::string_view mars;
  // The other planets the real system may show at lines 6 and 7.
  std::string_view mercury;
  std::string_view jupiter;
  std::string_view saturn;
  std::string_view clock;
  std::string_view legend;
  // The settings menu's line 12, after the measurements' line 11.
  std::string_view time_marks;
  // The choice of planets (the file menu's line 4): the title of its
  // pull-down, as wide as its lines, and the word that joins the inner and
  // the outer planet of a line ("Merkur und Jupiter").
  std::string_view planets_title;
  std::string_view planets_joint;
  // The quit menu of the mouse toolkit: title, restart, end.
  std::array<std::string_view, 3> quit_menu;

  // The application screen: window titles, legend names, the clock box.
  std::string_view heliocentric_title;
  std::string_view geocentric_title;
  std::string_view sun;
  std::string_view earth;
  std::string_view legend_planet_a;
  std::string_view legend_planet_b;
  std::string_view legend_venus;
  std::string_view legend_mars;
  std::string_view legend_mercury;
  std::string_view legend_jupiter;
  std::string_view legend_saturn;
  std::string_view clock_caption;
  std::string_view clock_line;
  // The clock's caption when it shows the date of the real system at a date:
  // a day of Universal Time.
  std::string_view date_caption;
  // The form of a date on the screen and in the date dialogue.
  DateForm date_form;

  // The date dialogue of the real system at a date: its title, which shows
  // the form of the date and that it is one of Universal Time.
  std::string_view date_title;
  // The dates the real system shows, one line: in the date dialogue when it
  // refuses a date, in the clock's box when a run reaches the last of them.
  std::string_view sky_range;

  // The time-step dialogue: its title and the line with the field.
  std::string_view time_step_title;
  std::string_view time_step_line;

  // The dialogue of "go to a moment", in the manner of the time-step
  // dialogue: its title and the line with the field (seven cells from
  // column 5) for a time in years; for the real system at a date its title
  // and line (ten cells from column 5); the years it takes, one line in
  // place of the title when it refuses a time; between the first and the
  // last date it takes, likewise.
  std::string_view go_to_title;
  std::string_view go_to_line;
  std::string_view go_to_date_title;
  std::string_view go_to_date_line;
  std::string_view go_to_range;
  std::string_view go_to_until;

  // The buttons of a frozen run for the mouse: a step back, a step forward.
  std::string_view step_back_button;
  std::string_view step_forward_button;

  // The log of events: the window's title before the span it covers and
  // the word between its ends; the line when there is none; the footer's
  // help on the keys (its last 16 characters are the window's own); the
  // events' names (a greatest elongation followed by its angle and side);
  // the interval since the last event of a kind, "780 Tage nach der
  // letzten": the unit, and by kind what follows it.
  struct EventLogTexts {
    std::string_view title;
    std::string_view until;
    std::string_view none;
    std::string_view footer;
    EventNames names;
    std::string_view days;
    EventNames after_last;
  };
  EventLogTexts event_log;

  // The help texts, in the order of the help menu's lines 1, 2, 3, 4, 6, 7,
  // 9; line 4 names what a lesson does with the clock: the steps, the moments
  // and events to go to, the log and the time marks.
  std::array<std::string_view, 16> overview;
  std::array<std::string_view, 14> teaching_1;
  std::array<std::string_view, 11> teaching_2;
  std::array<std::string_view, 17> teaching_3;
  std::array<std::string_view, 11> coordinates;
  std::array<std::string_view, 16> display;
  // Lines 4 and 5 of the overview for the real system with other planets
  // than Venus and Mars, whose names and radii stand in place of %1 and %2
  // (the inner and the outer planet) and of %3 and %4 (their radii, three
  // and two decimals).
  std::array<std::string_view, 2> overview_planets;
  std::array<std::string_view, 17> program_info;

  // Start and title screen: the caption of the medieval picture, the notice
  // when it is missing, the title, the subtitle and the footer's credits.
  std::string_view picture_caption;
  std::string_view picture_missing;
  std::string_view title;
  std::array<std::string_view, 3> subtitle;
  std::array<FooterLine, 3> footer;
  // The splash screen's key prompt, a button picture of the graphics toolkit.
  const std::uint8_t* key_button;

  MeasurementTexts measurements;
};

// The languages, German first.
extern const Texts kGermanTexts;
extern const Texts kEnglishTexts;
std::span<const Texts* const> languages();

// The language with this code, or nullptr.
const Texts* find_language(std::string_view code);

// The texts in use: German until the start hands over another language.
const Texts& texts();
void use_language(const Texts& language);

// A menu's or a text window's lines, element 0 first, in code page 437.
template <std::size_t N>
ARTEINGABESTRING screen_lines(const std::array<std::string_view, N>& lines) {
  static_assert(N <= 17);
  ARTEINGABESTRING out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = cp437(lines[i]);
  return out;
}

// Gives the toolkits the texts of theirs that the program shows (the quit
// menu, the key prompt); after INITGRAPHIK, which sets the toolkit's own.
void hand_texts_to_toolkits();
