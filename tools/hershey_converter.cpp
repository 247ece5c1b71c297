// Converts a Hershey font in the .jhf text format into the C++ source of one
// stroked font of the graphics device (platform/machine/fonts/fonts.h). Its outputs
// are kept in git as platform/machine/fonts/triplex_glyphs.cpp and small_glyphs.cpp;
// the build target `stroked_fonts` makes them again from the files of the
// Debian package hershey-fonts-data (source and licence: NOTICE).
//
// The .jhf format: one glyph per line, a long glyph continuing on the lines
// after it. A glyph is a 5-character glyph number, a 3-character count of the
// coordinate pairs that follow, then the pairs: first the left and right side
// bearings, then the vertices, each coordinate its character's code minus
// 'R'; the pair " R" lifts the pen.
//
// The file's glyphs are, in order, ASCII 32 to 126 and a ring that serves as
// the degree sign (code page 437 248). Added here for German texts: ä ö ü Ä
// Ö Ü, the base letter with two of the font's full stops as dots, and ß,
// drawn below in the data's own coordinates.
//
// usage: hershey_converter triplex|simplex VARIABLE INPUT.jhf OUTPUT.cpp
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kPenUp = -128;

struct Point {
  int x = 0;
  int y = 0;
};

struct Glyph {
  bool present = false;
  int left = 0;
  int right = 0;
  std::vector<Point> points;  // kPenUp in x lifts the pen
};

using Font = std::array<Glyph, 256>;

bool fail(const std::string& what) {
  std::cerr << "hershey_converter: " << what << "\n";
  return false;
}

// Splits the file into glyph records, joining continuation lines.
bool read_records(const std::string& file, std::vector<std::string>& records) {
  std::ifstream in(file);
  if (!in) return fail(file + " cannot be read");
  std::string line;
  std::string record;
  std::size_t wanted = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (record.empty()) {
      if (line.empty()) continue;
      if (line.size() < 8) return fail(file + ": glyph line too short: " + line);
      int pairs = 0;
      for (char c : line.substr(5, 3)) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') return fail(file + ": bad vertex count in: " + line);
        pairs = pairs * 10 + (c - '0');
      }
      if (pairs < 1) return fail(file + ": glyph without bearings: " + line);
      wanted = 8 + 2 * static_cast<std::size_t>(pairs);
    }
    record += line;
    if (record.size() > wanted) return fail(file + ": glyph longer than its count: " + record);
    if (record.size() == wanted) {
      records.push_back(record);
      record.clear();
    }
  }
  if (!record.empty()) return fail(file + ": the last glyph is cut short");
  return true;
}

bool coordinate(char c, int& value) {
  if (c < '!' || c > '~') return false;
  value = c - 'R';
  return true;
}

bool parse_glyph(const std::string& record, Glyph& glyph) {
  if (!coordinate(record[8], glyph.left) || !coordinate(record[9], glyph.right))
    return fail("bad bearings in: " + record);
  for (std::size_t i = 10; i + 1 < record.size(); i += 2) {
    if (record[i] == ' ' && record[i + 1] == 'R') {
      glyph.points.push_back({kPenUp, kPenUp});
      continue;
    }
    Point p;
    if (!coordinate(record[i], p.x) || !coordinate(record[i + 1], p.y))
      return fail("bad vertex in: " + record);
    glyph.points.push_back(p);
  }
  glyph.present = true;
  return true;
}

struct Extent {
  int x1 = 127, y1 = 127, x2 = -127, y2 = -127;
  bool empty() const { return x1 > x2; }
};

Extent extent_of(const Glyph& glyph) {
  Extent e;
  for (const Point& p : glyph.points) {
    if (p.x == kPenUp) continue;
    e.x1 = std::min(e.x1, p.x);
    e.x2 = std::max(e.x2, p.x);
    e.y1 = std::min(e.y1, p.y);
    e.y2 = std::max(e.y2, p.y);
  }
  return e;
}

// Some glyphs of the data (the triplex J) come with bearings that give them
// no width; they get their drawing's extent plus two units on either side.
void repair_bearings(Glyph& glyph) {
  Extent e = extent_of(glyph);
  if (glyph.right > glyph.left || e.empty()) return;
  glyph.left = e.x1 - 2;
  glyph.right = e.x2 + 2;
}

void append_strokes(Glyph& glyph, const std::vector<Point>& points, int dx, int dy) {
  if (!glyph.points.empty()) glyph.points.push_back({kPenUp, kPenUp});
  for (const Point& p : points)
    glyph.points.push_back(p.x == kPenUp ? p : Point{p.x + dx, p.y + dy});
}

// The base letter with two full stops above it, centred on the letter's
// advance: closer together and lower over small letters than over capitals.
Glyph with_dots(const Glyph& base, const Glyph& stop, bool capital) {
  Glyph glyph = base;
  Extent dot = extent_of(stop);
  const int centre_twice = base.left + base.right;
  const int half_gap_twice = capital ? 9 : 7;
  const int dot_centre_y = capital ? -17 : -10;
  const int dy = dot_centre_y - (dot.y1 + dot.y2 + 1) / 2;
  for (int side : {-1, 1}) {
    const int dx_twice = centre_twice + side * half_gap_twice - (dot.x1 + dot.x2);
    append_strokes(glyph, stop.points, dx_twice >= 0 ? dx_twice / 2 : (dx_twice - 1) / 2, dy);
  }
  return glyph;
}

using Strokes = std::vector<std::vector<Point>>;

// ß: a stem rising from the baseline, bending over into an upper bowl that
// closes at mid-height, and a wider lower bowl ending on the baseline.
const Strokes kSharpSSimplex = {
    {{-4, 9},
     {-4, -7},
     {-3, -10},
     {-1, -12},
     {2, -12},
     {4, -11},
     {5, -9},
     {5, -7},
     {4, -5},
     {1, -3},
     {4, -2},
     {6, 0},
     {7, 2},
     {7, 5},
     {6, 7},
     {4, 9},
     {2, 9},
     {0, 8}},
};
// The same in the triplex weight: a three-line stem with a foot serif like
// the font's 'l', and bowls thickened where the font thickens its curves.
const Strokes kSharpSTriplex = {
    {{-4, -7}, {-4, 9}},
    {{-3, -9}, {-3, 9}},
    {{-2, -10}, {-2, 9}},
    {{-4, -7},
     {-3, -9},
     {-2, -10},
     {0, -11},
     {2, -12},
     {4, -12},
     {6, -11},
     {7, -9},
     {7, -7},
     {6, -5},
     {4, -4},
     {1, -3}},
    {{5, -11}, {6, -9}, {6, -6}, {5, -5}},
    {{1, -3}, {5, -2}, {7, -1}, {8, 1}, {8, 5}, {7, 7}, {5, 9}, {3, 9}, {1, 8}},
    {{6, -1}, {7, 1}, {7, 6}, {6, 8}},
    {{-7, 9}, {-1, 9}},
};

Glyph sharp_s(const Strokes& strokes, int left, int right) {
  Glyph glyph;
  glyph.present = true;
  glyph.left = left;
  glyph.right = right;
  for (const auto& stroke : strokes) append_strokes(glyph, stroke, 0, 0);
  return glyph;
}

bool build_font(const std::vector<std::string>& records, bool triplex, Font& font) {
  constexpr int kAsciiGlyphs = 126 - 32 + 1;
  if (records.size() < static_cast<std::size_t>(kAsciiGlyphs))
    return fail("expected at least " + std::to_string(kAsciiGlyphs) + " glyphs, found " +
                std::to_string(records.size()));
  for (int i = 0; i < kAsciiGlyphs; ++i)
    if (!parse_glyph(records[static_cast<std::size_t>(i)], font[static_cast<std::size_t>(32 + i)]))
      return false;
  if (records.size() > static_cast<std::size_t>(kAsciiGlyphs) &&
      !parse_glyph(records[static_cast<std::size_t>(kAsciiGlyphs)], font[248]))
    return false;
  for (Glyph& glyph : font)
    if (glyph.present) repair_bearings(glyph);

  const Glyph& stop = font['.'];
  struct Umlaut {
    int code;
    char base;
    bool capital;
  };
  for (Umlaut u : {Umlaut{132, 'a', false}, Umlaut{148, 'o', false}, Umlaut{129, 'u', false},
                   Umlaut{142, 'A', true}, Umlaut{153, 'O', true}, Umlaut{154, 'U', true}})
    font[static_cast<std::size_t>(u.code)] =
        with_dots(font[static_cast<std::size_t>(u.base)], stop, u.capital);
  font[225] = triplex ? sharp_s(kSharpSTriplex, -10, 11) : sharp_s(kSharpSSimplex, -8, 10);
  return true;
}

bool fits_int8(int v) {
  return v > kPenUp && v <= 127;
}

bool write_font(const std::string& file, const std::string& variable, const std::string& source,
                const Font& font) {
  std::ofstream out(file);
  if (!out) return fail(file + " cannot be written");
  out << "// Generated by tools/hershey_converter from " << source
      << " (Hershey font data,\n"
         "// see NOTICE); make it again with the build target `stroked_fonts`.\n"
         "// clang-format off\n"
         "#include \"platform/machine/fonts/fonts.h\"\n\n"
         "namespace fonts {\n"
         "namespace {\n\n"
         "constexpr StrokeVertex kVertices[] = {\n";
  std::vector<int> first(256, 0);
  std::size_t total = 0;
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = font[static_cast<std::size_t>(code)];
    first[static_cast<std::size_t>(code)] = static_cast<int>(total);
    if (glyph.points.empty()) continue;
    for (const Point& p : glyph.points)
      if (p.x != kPenUp && !(fits_int8(p.x) && fits_int8(p.y)))
        return fail("glyph " + std::to_string(code) + " lies out of range");
    out << "    // " << code << "\n   ";
    int column = 3;
    for (const Point& p : glyph.points) {
      std::string item = p.x == kPenUp
                             ? std::string(" {kPenUp, kPenUp},")
                             : " {" + std::to_string(p.x) + ", " + std::to_string(p.y) + "},";
      if (column + static_cast<int>(item.size()) > 100) {
        out << "\n   ";
        column = 3;
      }
      out << item;
      column += static_cast<int>(item.size());
    }
    out << "\n";
    total += glyph.points.size();
  }
  if (total == 0 || total > 65535) return fail("vertex count out of range");
  out << "};\n\n"
         "constexpr StrokedGlyph kGlyphs[256] = {\n";
  const Glyph& space = font[' '];
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = font[static_cast<std::size_t>(code)];
    const Glyph& metrics = glyph.present ? glyph : space;
    out << "    {" << metrics.left << ", " << metrics.right << ", "
        << first[static_cast<std::size_t>(code)] << ", " << glyph.points.size() << "},  // " << code
        << "\n";
  }
  out << "};\n\n"
         "}  // namespace\n\n"
         "const StrokedFont "
      << variable
      << " = {kGlyphs, kVertices};\n\n"
         "}  // namespace fonts\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || (std::string(argv[1]) != "triplex" && std::string(argv[1]) != "simplex")) {
    std::cerr << "usage: hershey_converter triplex|simplex VARIABLE INPUT.jhf OUTPUT.cpp\n";
    return 2;
  }
  const std::string input = argv[3];
  std::vector<std::string> records;
  Font font;
  if (!read_records(input, records) ||
      !build_font(records, std::string(argv[1]) == "triplex", font))
    return 1;
  const std::string source = input.substr(input.find_last_of('/') + 1);
  return write_font(argv[4], argv[2], source, font) ? 0 : 1;
}
