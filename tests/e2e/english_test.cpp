// The program in English: a whole session through every menu, dialogue and
// help window, once by keyboard and once by mouse, shows no word of the
// German table on any screen. The same sessions in German show German words
// on every screen, so the search finds what it looks for.
//
// Texts in the 8 x 8 font are searched anywhere on a shot: a word is found
// where each of its character cells holds the glyph, its ink in one colour
// and the rest of the cell in others, with no letter in the cells beside it.
// Texts in the stroked fonts stand at known places; a word of them counts as
// shown when its strokes are there in its colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "application/texts.h"
#include "graphics_toolkit/button_picture.h"
#include "platform/interface/graphics_device.h"
#include "platform/interface/image_format.h"
#include "platform/machine/machine.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_program.h"
#include "tests/support/test_machine.h"
#include "tests/support/text_boxes.h"

namespace {

// The keyboard session: the start, every pull-down (settings with three
// options switched on), the time-step dialogue, the help menu and its six
// texts, a run with the clock, the real model, the choice of its planets
// and the real model with Mercury and Jupiter, the medieval picture and the
// quit menu. A key that ends the splash screen or a run stays for the bar.
constexpr const char* kKeyboardSession = R"(wait 500
shot @world.png
key Space
wait 3100
shot @title.png
key a
wait 300
shot @application.png
key Enter
shot @file.png
key Esc
key Right
key Enter
shot @simulation.png
key Esc
key Right
key Enter
key Enter
key Down
key Down
key Enter
key PgDn
key Up
key Up
key Enter
shot @settings.png
key Esc
key Right
key Enter
shot @symbol.png
key Esc
key Right
key Enter
shot @timing.png
key Enter
key Right
key Enter
shot @help.png
key Enter
shot @help1.png
key Space
key Enter
key Down
key Enter
shot @help2.png
key Space
key Enter
key Down
key Enter
shot @help3.png
key Space
key Enter
key Down
key Down
key Enter
shot @help5.png
key Space
key Enter
key Down
key Enter
shot @help6.png
key Space
key Enter
key Down
key Down
key Enter
shot @help8.png
key Space
key Left
key Left
key Left
key Left
key Enter
key Enter
wait 3000
key Space
shot @run.png
key Space
key Left
key Left
key Enter
key Down
key Enter
wait 300
shot @real.png
key Right
key Enter
shot @settings-real.png
key Esc
key Left
key Left
key Enter
key Down
key Down
key Enter
wait 300
shot @planets.png
key Up
key Up
key Enter
wait 300
shot @mercury-jupiter.png
key Right
key Enter
shot @settings-planets.png
key Esc
key Left
key Left
key Enter
key Down
key Down
key Down
key Down
key Enter
wait 300
shot @medieval.png
key Space
wait 300
key Enter
key PgDn
key Enter
shot @quit.png
key Esc
wait 100
quit
)";

// The mouse session: each title clicked, its menu left by moving up onto
// the bar; an option, every help text and a run chosen by a click.
constexpr const char* kMouseSession = R"(wait 500
click
wait 3100
click
wait 300
shot @application.png
mouse 50 6
click
shot @file.png
mouse 60 2
mouse 160 6
click
shot @simulation.png
mouse 160 2
mouse 267 6
click
mouse 267 18
click
mouse 267 114
click
shot @settings.png
mouse 267 2
mouse 374 6
click
shot @symbol.png
mouse 374 2
mouse 481 6
click
shot @timing.png
click
mouse 587 6
click
shot @help.png
mouse 560 18
click
shot @help1.png
click
mouse 587 6
click
mouse 560 30
click
shot @help2.png
click
mouse 587 6
click
mouse 560 42
click
shot @help3.png
click
mouse 587 6
click
mouse 560 66
click
shot @help5.png
click
mouse 587 6
click
mouse 560 78
click
shot @help6.png
click
mouse 587 6
click
mouse 560 102
click
shot @help8.png
click
mouse 160 6
click
mouse 160 18
click
wait 2000
click
shot @run.png
click
mouse 50 6
click
mouse 60 54
click
shot @planets.png
mouse 60 2
mouse 50 6
click
mouse 60 102
click
shot @quit.png
key Esc
wait 100
quit
)";

// Every command but waits is followed by a pause in which the program takes
// it and draws; shot names get the folder.
std::string expand(std::string_view session, const std::string& dir) {
  std::string out;
  std::size_t start = 0;
  while (start < session.size()) {
    const std::size_t end = session.find('\n', start);
    std::string line(session.substr(start, end - start));
    start = end + 1;
    const std::size_t at = line.find('@');
    if (at != std::string::npos) line.replace(at, 1, dir + "/");
    out += line + "\n";
    if (line.rfind("wait", 0) != 0 && line != "quit") out += "wait 100\n";
  }
  return out;
}

std::vector<std::string> shot_names(std::string_view session) {
  std::vector<std::string> names;
  for (std::size_t at = session.find('@'); at != std::string_view::npos;
       at = session.find('@', at + 1))
    names.emplace_back(session.substr(at + 1, session.find('\n', at) - at - 1));
  return names;
}

std::map<std::string, Shot> run_session(const std::string& language, bool mouse,
                                        std::string_view session) {
  const std::string dir = make_temp_dir();
  std::vector<std::string> args = {"--headless", "--lang", language, "--script",
                                   write_file(dir, "session.txt", expand(session, dir))};
  if (!mouse) args.push_back("--no-mouse");
  const RunResult r = run_orbisduo(args);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::map<std::string, Shot> shots;
  for (const std::string& name : shot_names(session))
    EXPECT_TRUE(read_shot(dir + "/" + name, shots[name])) << name;
  std::filesystem::remove_all(dir);
  return shots;
}

std::map<std::string, Shot> notice_screen(const std::string& language) {
  // Where there is no picture file, the program shows its notice: a copy of
  // the binary in a folder of its own finds none.
  const std::string dir = make_temp_dir();
  const std::string binary = dir + "/orbisduo";
  std::filesystem::copy_file(ORBISDUO_BINARY, binary);
  const RunResult r =
      run_command({binary, "--headless", "--lang", language, "--script",
                   write_file(dir, "s.txt", "wait 2000\nshot " + dir + "/notice.png\nquit\n")},
                  dir);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::map<std::string, Shot> shots;
  EXPECT_TRUE(read_shot(dir + "/notice.png", shots["notice.png"]));
  std::filesystem::remove_all(dir);
  return shots;
}

bool is_letter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128;
}

// The words (code page 437, three letters or more) of a language's texts.
std::set<std::string> words_of(const Texts& language) {
  std::set<std::string> words;
  for (std::string_view text : all_texts(language)) {
    std::string word;
    for (unsigned char c : cp437(text) + " ") {
      if (is_letter(c)) {
        word += static_cast<char>(c);
        continue;
      }
      if (word.size() >= 3) words.insert(word);
      word.clear();
    }
  }
  return words;
}

// The German words that the English texts do not have as well.
std::set<std::string> german_only_words() {
  std::set<std::string> words = words_of(kGermanTexts);
  for (const std::string& w : words_of(kEnglishTexts)) words.erase(w);
  return words;
}

using Pixels = std::vector<std::pair<int, int>>;

// The pixels that the device draws for `text` at (x, y) in the given style,
// looked for up to `right` and `bottom`.
Pixels ink(std::string_view text, int font, int direction, int size, int x, int y,
           int right = kScreenWidth, int bottom = kScreenHeight) {
  ClearViewPort();
  SetTextStyle(font, direction, size);
  SetColor(15);
  OutTextXY(x, y, text);
  SetTextStyle(DefaultFont, HorizDir, 1);
  Pixels pixels;
  const vpc::Page& page = vpc::machine().pages[vpc::machine().visual_page];
  for (int py = 0; py < bottom; ++py)
    for (int px = 0; px < right; ++px)
      if (page[py][px] != 0) pixels.emplace_back(px, py);
  return pixels;
}

// An 8 x 8 glyph as the offsets of its cell's pixels, ink and background
// taking turns, so that a cell that holds something else fails early.
struct Glyph {
  struct Pixel {
    int x;
    int y;
    bool ink;
  };
  std::vector<Pixel> pixels;
  bool blank = true;
};

class Glyphs {
 public:
  Glyphs() {
    for (int c = 1; c < 256; ++c) {
      const Pixels strokes =
          ink(std::string(1, static_cast<char>(c)), DefaultFont, HorizDir, 1, 0, 0);
      const std::set<std::pair<int, int>> on(strokes.begin(), strokes.end());
      std::vector<Glyph::Pixel> inked, background;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          (on.count({x, y}) != 0 ? inked : background).push_back({x, y, on.count({x, y}) != 0});
      Glyph& g = glyphs_[static_cast<std::size_t>(c)];
      g.blank = inked.empty();
      for (std::size_t i = 0; i < 64; ++i) {
        if (i < inked.size()) g.pixels.push_back(inked[i]);
        if (i < background.size()) g.pixels.push_back(background[i]);
      }
    }
  }

  // True when the cell at (x, y) holds glyph c with its ink in `colour`
  // (-1: the colour of its first ink pixel, returned there).
  bool in_cell(const Shot& s, int x, int y, unsigned char c, int& colour) const {
    const Glyph& g = glyphs_[c];
    if (g.blank || x < 0 || y < 0 || x + 8 > s.width || y + 8 > s.height) return false;
    int ink_colour = colour;
    for (const Glyph::Pixel& p : g.pixels) {
      const int v = s.at(x + p.x, y + p.y);
      if (p.ink) {
        if (ink_colour < 0) ink_colour = v;
        if (v != ink_colour) return false;
      } else if (v == ink_colour) {
        return false;
      }
    }
    colour = ink_colour;
    return true;
  }

  // The first ink pixel of glyph c and the first one beside its strokes.
  std::pair<Glyph::Pixel, Glyph::Pixel> first_two(unsigned char c) const {
    return {glyphs_[c].pixels[0], glyphs_[c].pixels[1]};
  }

  bool letter_in_cell(const Shot& s, int x, int y, int colour) const {
    for (int c = 1; c < 256; ++c) {
      int ink_colour = colour;
      if (is_letter(static_cast<unsigned char>(c)) &&
          in_cell(s, x, y, static_cast<unsigned char>(c), ink_colour))
        return true;
    }
    return false;
  }

 private:
  std::array<Glyph, 256> glyphs_{};
};

// The words of `words` written anywhere on the shot in the 8 x 8 font.
std::set<std::string> words_on(const Shot& s, const std::set<std::string>& words,
                               const Glyphs& glyphs) {
  std::map<unsigned char, std::vector<std::string>> by_first;
  for (const std::string& w : words) by_first[static_cast<unsigned char>(w[0])].push_back(w);
  // Per first letter, the offsets of two pixels that differ where it stands:
  // a quick test before the whole cell is compared.
  struct Group {
    unsigned char first;
    int ink;
    int beside;
    const std::vector<std::string>* words;
  };
  std::vector<Group> groups;
  for (const auto& [first, group] : by_first) {
    const auto [ink_pixel, beside] = glyphs.first_two(first);
    groups.push_back(
        {first, ink_pixel.y * s.width + ink_pixel.x, beside.y * s.width + beside.x, &group});
  }
  const std::uint8_t* pixels = s.pixels.data();
  // The run of one colour from each pixel to the right: a cell whose eight
  // rows are one colour holds no glyph, and most cells are such.
  std::vector<int> run(s.pixels.size(), 1);
  for (int y = 0; y < s.height; ++y)
    for (int x = s.width - 2; x >= 0; --x)
      if (s.at(x, y) == s.at(x + 1, y)) run[y * s.width + x] = run[y * s.width + x + 1] + 1;
  const auto one_colour = [&](int x, int y) {
    for (int r = 0; r < 8; ++r)
      if (run[(y + r) * s.width + x] < 8 || s.at(x, y + r) != s.at(x, y)) return false;
    return true;
  };
  std::set<std::string> found;
  for (int y = 0; y + 8 <= s.height; ++y)
    for (int x = 0; x + 8 <= s.width; ++x) {
      if (one_colour(x, y)) continue;
      const int at = y * s.width + x;
      for (const Group& g : groups) {
        int colour = -1;
        if (pixels[at + g.ink] == pixels[at + g.beside] ||
            !glyphs.in_cell(s, x, y, g.first, colour))
          continue;
        for (const std::string& w : *g.words) {
          bool all = true;
          for (std::size_t k = 1; all && k < w.size(); ++k) {
            int c = colour;
            all = glyphs.in_cell(s, x + 8 * static_cast<int>(k), y,
                                 static_cast<unsigned char>(w[k]), c);
          }
          if (all && !glyphs.letter_in_cell(s, x - 8, y, colour) &&
              !glyphs.letter_in_cell(s, x + 8 * static_cast<int>(w.size()), y, colour))
            found.insert(w);
        }
      }
    }
  return found;
}

// A text in a stroked font at its place on one screen.
struct StrokedText {
  const char* shot;
  std::string_view Texts::*text;
  std::size_t line;  // for the subtitle
  int font;
  int direction;
  int size;
  int x;
  int y;
  int colour;
};

const StrokedText kStroked[] = {
    {"title.png", &Texts::title, 0, TriplexFont, HorizDir, 7, 123, 10, 0},
    {"title.png", nullptr, 0, TriplexFont, HorizDir, 2, 123, 340, 1},
    {"title.png", nullptr, 1, TriplexFont, HorizDir, 2, 123, 360, 1},
    {"title.png", nullptr, 2, TriplexFont, HorizDir, 2, 123, 385, 1},
    {"world.png", &Texts::picture_caption, 0, TriplexFont, VertDir, 4, 590, 20, 12},
    // The window titles stand 24 pixels above the windows, black on yellow.
    {"application.png", &Texts::heliocentric_title, 0, TriplexFont, HorizDir, 1, 4, 26, 0},
    {"application.png", &Texts::geocentric_title, 0, TriplexFont, HorizDir, 1, 324, 26, 0},
};

std::string_view text_of(const StrokedText& t, const Texts& language) {
  return t.text != nullptr ? language.*t.text : language.subtitle[t.line];
}

// Share of a word's strokes that the shot shows in the word's colour, for
// each German-only word of the stroked texts on that shot.
std::map<std::string, double> stroked_german_words(const std::map<std::string, Shot>& shots,
                                                   const std::set<std::string>& german) {
  std::map<std::string, double> shown;
  for (const StrokedText& t : kStroked) {
    const auto shot = shots.find(t.shot);
    if (shot == shots.end()) continue;
    const std::string text = cp437(text_of(t, kGermanTexts));
    std::size_t start = 0;
    while (start < text.size()) {
      while (start < text.size() && !is_letter(static_cast<unsigned char>(text[start]))) ++start;
      std::size_t end = start;
      while (end < text.size() && is_letter(static_cast<unsigned char>(text[end]))) ++end;
      const std::string word = text.substr(start, end - start);
      if (german.count(word) != 0) {
        // The word's strokes: those of the text up to its end less those up
        // to its start; vertical text hangs from its end, so there the text
        // from the word's start less that from its end.
        const bool vertical = t.direction == VertDir;
        const std::string with = vertical ? text.substr(start) : text.substr(0, end);
        const std::string without = vertical ? text.substr(end) : text.substr(0, start);
        const Pixels others = ink(without, t.font, t.direction, t.size, t.x, t.y);
        const std::set<std::pair<int, int>> other(others.begin(), others.end());
        int strokes = 0;
        int there = 0;
        for (auto p : ink(with, t.font, t.direction, t.size, t.x, t.y)) {
          if (other.count(p) != 0) continue;
          ++strokes;
          there += shot->second.at(p.first, p.second) == t.colour;
        }
        shown[word] = strokes == 0 ? 0.0 : static_cast<double>(there) / strokes;
      }
      start = end;
    }
  }
  return shown;
}

// The German key button where the splash screen shows it.
bool german_button_on(const Shot& s) {
  const int w = image_format::width(pictures::BALK1);
  const int h = image_format::height(pictures::BALK1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (s.at(285 + x, 456 + y) != image_format::pixel(pictures::BALK1, x, y)) return false;
  return true;
}

struct Session {
  const char* name;
  bool mouse;
  const char* script;
};

void PrintTo(const Session& s, std::ostream* os) {
  *os << s.name;
}

class EnglishSession : public ::testing::TestWithParam<Session> {};

TEST_P(EnglishSession, ShowsNoGermanWordWhereTheGermanOneShowsThem) {
  const Session& session = GetParam();
  // The device in this process draws the glyphs and strokes looked for.
  TestMachine tm;
  const std::set<std::string> german = german_only_words();
  for (const char* word : {"Datei", "Sonne", "Erde", "Planeten", "Weltbild", "Hilfe"})
    ASSERT_EQ(german.count(word), 1u) << word;
  const Glyphs glyphs;
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    const bool english = std::string(language) == "en";
    std::map<std::string, Shot> shots = run_session(language, session.mouse, session.script);
    if (!session.mouse) shots.merge(notice_screen(language));
    for (const auto& [name, shot] : shots) {
      const std::set<std::string> found = words_on(shot, german, glyphs);
      if (english) {
        for (const std::string& w : found) ADD_FAILURE() << name << " shows '" << w << "'";
      } else if (name != "world.png" && name != "medieval.png") {
        // Every screen but the medieval picture has German in the 8 x 8 font.
        EXPECT_FALSE(found.empty()) << name << ": no German word found";
      }
    }
    for (const auto& [word, share] : stroked_german_words(shots, german)) {
      if (english) {
        EXPECT_LT(share, 0.9) << "the strokes of '" << word << "'";
      } else {
        EXPECT_EQ(share, 1.0) << "the strokes of '" << word << "'";
      }
    }
    if (shots.count("title.png") != 0) {
      EXPECT_EQ(german_button_on(shots["title.png"]), !english);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ByKeyboardAndByMouse, EnglishSession,
                         ::testing::Values(Session{"keyboard", false, kKeyboardSession},
                                           Session{"mouse", true, kMouseSession}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
