// Draws the splash screen's turning globe at build time: 48 frames of the
// Earth seen from space, lit from the upper left, turning once from west to
// east, laid out on the globe sheet and cut into its two pictures PK1 and
// PK2; and the collection logo LEHRKIST, whose globe is the sheet's first
// frame so that the turning globe replaces it without a seam.
//
// The land mask is an equirectangular text map: comment lines starting with
// ';', then a line "map WIDTH HEIGHT" and HEIGHT rows of WIDTH characters:
// '.' sea, '#' land, ':' dry land, '*' ice. The logo's emblem is pixel art in
// the format of pixel_art_compiler, one picture LEHRKIST of 71 x 79 whose
// globe window is left as background.
//
// usage: globe_generator sheet LAND_MASK OUTPUT.cpp
//        globe_generator logo LAND_MASK EMBLEM.txt OUTPUT.cpp
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The sheet's grid: 48 frames in cells of 62 pixels, ten to a row.
constexpr int kFrames = 48;
constexpr int kCell = 62;
constexpr int kCellsPerRow = 10;
constexpr int kSheetWidth = 623;
constexpr int kSheetHeight = 311;
// PK1 is the top of the sheet; PK2 starts two rows above PK1's end.
constexpr int kUpperHeight = 188;
constexpr int kLowerTop = 186;
// What the splash screen copies per frame: the cell and one more column and row.
constexpr int kCopied = kCell + 1;

// The globe: a disc of 60 pixels centred in its cell, leaving the cell's
// border pixels black so that a copied 63 x 63 block holds one globe only.
constexpr double kRadius = 30.0;
constexpr double kCentre = kCell / 2.0;
constexpr int kSubsamples = 4;
// Latitude at the centre of the disc: the North Pole is tipped towards us.
constexpr double kViewLatitude = 20.0;
// Longitude at the centre of frame 0 (Europe and Africa). The Earth turns
// 360 / 48 degrees to the east from frame to frame, so the land moves to the
// right and the longitude at the centre falls.
constexpr double kFirstLongitude = 10.0;
constexpr double kStep = 360.0 / kFrames;

// The logo and where the splash screen's frames land on it.
constexpr const char* kLogoName = "LEHRKIST";
constexpr int kLogoWidth = 71;
constexpr int kLogoHeight = 79;
constexpr int kLogoGlobeX = 4;
constexpr int kLogoGlobeY = 2;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

enum Surface { kSea, kLand, kDry, kIce, kSurfaces };

struct LandMask {
  int width = 0;
  int height = 0;
  std::vector<Surface> cells;

  Surface at(double longitude, double latitude) const {
    double column = std::floor((longitude + 180.0) / 360.0 * width);
    double row = std::floor((90.0 - latitude) / 180.0 * height);
    int x = static_cast<int>(std::fmod(std::fmod(column, width) + width, width));
    int y = std::clamp(static_cast<int>(row), 0, height - 1);
    return cells[static_cast<std::size_t>(y) * width + x];
  }
};

bool fail(const std::string& file, int line, const std::string& what) {
  std::cerr << file << ":" << line << ": " << what << "\n";
  return false;
}

void strip_carriage_return(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

bool surface_of(char c, Surface& surface) {
  switch (c) {
    case '.':
      surface = kSea;
      return true;
    case '#':
      surface = kLand;
      return true;
    case ':':
      surface = kDry;
      return true;
    case '*':
      surface = kIce;
      return true;
    default:
      return false;
  }
}

bool read_land_mask(const std::string& file, LandMask& mask) {
  std::ifstream in(file);
  if (!in) return fail(file, 0, "cannot be read");
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    strip_carriage_return(line);
    if (line.empty() || line[0] == ';') continue;
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword >> mask.width >> mask.height) || keyword != "map" || mask.width < 1 ||
        mask.height < 1 || mask.width > 4096 || mask.height > 4096)
      return fail(file, line_number, "expected: map WIDTH HEIGHT");
    break;
  }
  if (mask.width == 0) return fail(file, line_number, "no map line");
  for (int row = 0; row < mask.height; ++row) {
    if (!std::getline(in, line)) return fail(file, line_number, "map has too few rows");
    ++line_number;
    strip_carriage_return(line);
    if (static_cast<int>(line.size()) != mask.width)
      return fail(file, line_number,
                  "row of " + std::to_string(line.size()) + " characters, expected " +
                      std::to_string(mask.width));
    for (char c : line) {
      Surface surface;
      if (!surface_of(c, surface))
        return fail(file, line_number, std::string("bad map character '") + c + "'");
      mask.cells.push_back(surface);
    }
  }
  return true;
}

// Reads the one picture of an emblem file (pixel_art_compiler's format).
bool read_emblem(const std::string& file, Image& logo) {
  std::ifstream in(file);
  if (!in) return fail(file, 0, "cannot be read");
  std::string line;
  int line_number = 0;
  bool header_seen = false;
  int row = 0;
  while (std::getline(in, line)) {
    ++line_number;
    strip_carriage_return(line);
    if (!header_seen) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream words(line);
      std::string keyword, name;
      int width = 0, height = 0;
      if (!(words >> keyword >> name >> width >> height) || keyword != "picture" ||
          name != kLogoName || width != logo.width || height != logo.height)
        return fail(file, line_number,
                    "expected: picture " + std::string(kLogoName) + " " +
                        std::to_string(logo.width) + " " + std::to_string(logo.height));
      header_seen = true;
      continue;
    }
    if (row == logo.height) {
      if (line.empty() || line[0] == '#') continue;
      return fail(file, line_number, "one picture only");
    }
    if (static_cast<int>(line.size()) != logo.width)
      return fail(file, line_number,
                  "row of " + std::to_string(line.size()) + " characters, expected " +
                      std::to_string(logo.width));
    for (int x = 0; x < logo.width; ++x) {
      char c = line[x];
      int colour = c == '.'               ? 0
                   : c >= '0' && c <= '9' ? c - '0'
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                          : -1;
      if (colour < 0) return fail(file, line_number, std::string("bad pixel '") + c + "'");
      logo.at(x, row) = static_cast<std::uint8_t>(colour);
    }
    ++row;
  }
  if (!header_seen) return fail(file, line_number, "no picture line");
  if (row < logo.height) return fail(file, line_number, "picture has too few rows");
  return true;
}

// Colours of a surface from the sunlit side to the side facing away.
struct Shades {
  std::uint8_t lit;
  std::uint8_t shaded;
  std::uint8_t dark;
};

constexpr std::array<Shades, kSurfaces> kShades = {{
    {9, 1, 1},   // sea: LightBlue, Blue
    {10, 2, 2},  // land: LightGreen, Green
    {6, 6, 6},   // dry land: Brown
    {15, 7, 8},  // ice: White, LightGray, DarkGray
}};

// Ordered dithering spreads each change of shade over a band of the disc.
constexpr std::array<std::array<int, 4>, 4> kBayer = {{
    {0, 8, 2, 10},
    {12, 4, 14, 6},
    {3, 11, 1, 9},
    {15, 7, 13, 5},
}};

struct Vector {
  double x, y, z;
};

Vector normalised(Vector v) {
  double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / length, v.y / length, v.z / length};
}

// Light from the upper left and a little from in front.
const Vector kLight = normalised({-0.55, 0.45, 0.70});

double radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}
double degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

// The surface under a point of the visible hemisphere (x right, y up, z
// towards the viewer, unit radius) when the disc centre is at longitude
// `centre_longitude`.
Surface surface_at(const LandMask& mask, Vector p, double centre_longitude) {
  double tilt = radians(kViewLatitude);
  double north = p.y * std::cos(tilt) + p.z * std::sin(tilt);
  double depth = p.z * std::cos(tilt) - p.y * std::sin(tilt);
  double latitude = degrees(std::asin(std::clamp(north, -1.0, 1.0)));
  double longitude = centre_longitude + degrees(std::atan2(p.x, depth));
  return mask.at(longitude, latitude);
}

std::uint8_t shade(Surface surface, double light, int x, int y) {
  // Thresholds on the cosine of the light's angle, moved by the dither matrix.
  double dither = (kBayer[y % 4][x % 4] + 0.5) / 16.0 - 0.5;
  const Shades& s = kShades[surface];
  if (light + 0.16 * dither > 0.42) return s.lit;
  if (light + 0.16 * dither > -0.05) return s.shaded;
  return s.dark;
}

Image render_frame(const LandMask& mask, int frame) {
  Image cell(kCell, kCell);
  double centre_longitude = kFirstLongitude - kStep * frame;
  constexpr int kSamples = kSubsamples * kSubsamples;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      std::array<int, kSurfaces> votes{};
      int covered = 0;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          double px = (x + (sx + 0.5) / kSubsamples - kCentre) / kRadius;
          double py = (kCentre - (y + (sy + 0.5) / kSubsamples)) / kRadius;
          double rr = px * px + py * py;
          if (rr > 1.0) continue;
          ++covered;
          ++votes[surface_at(mask, {px, py, std::sqrt(1.0 - rr)}, centre_longitude)];
        }
      }
      if (2 * covered < kSamples) continue;
      Surface surface = static_cast<Surface>(
          std::distance(votes.begin(), std::max_element(votes.begin(), votes.end())));
      double nx = (x + 0.5 - kCentre) / kRadius;
      double ny = (kCentre - (y + 0.5)) / kRadius;
      double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
      Vector normal = normalised({nx, ny, nz});
      double light = normal.x * kLight.x + normal.y * kLight.y + normal.z * kLight.z;
      cell.at(x, y) = shade(surface, light, x, y);
    }
  }
  return cell;
}

Image render_sheet(const LandMask& mask) {
  Image sheet(kSheetWidth, kSheetHeight);
  for (int frame = 0; frame < kFrames; ++frame) {
    Image cell = render_frame(mask, frame);
    int left = kCell * (frame % kCellsPerRow);
    int top = kCell * (frame / kCellsPerRow);
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) sheet.at(left + x, top + y) = cell.at(x, y);
  }
  return sheet;
}

Image rows_of(const Image& image, int top, int height) {
  Image part(image.width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < image.width; ++x) part.at(x, y) = image.at(x, top + y);
  return part;
}

// The device's image format: width - 1 and height - 1 as 16-bit little
// endian words, then per row the planes intensity, red, green and blue
// (colour bits 8, 4, 2, 1) with the leftmost pixel in the top bit, then two
// zero bytes.
std::vector<std::uint8_t> encode(const Image& image) {
  const int plane = (image.width + 7) / 8;
  std::vector<std::uint8_t> bytes;
  bytes.push_back(static_cast<std::uint8_t>((image.width - 1) & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((image.width - 1) >> 8));
  bytes.push_back(static_cast<std::uint8_t>((image.height - 1) & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((image.height - 1) >> 8));
  for (int y = 0; y < image.height; ++y) {
    for (int bit : {8, 4, 2, 1}) {
      for (int b = 0; b < plane; ++b) {
        std::uint8_t byte = 0;
        for (int k = 0; k < 8; ++k) {
          int x = b * 8 + k;
          if (x < image.width && (image.at(x, y) & bit)) byte |= 0x80 >> k;
        }
        bytes.push_back(byte);
      }
    }
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

bool write_source(const std::string& file, const std::string& header,
                  const std::vector<std::pair<std::string, Image>>& pictures) {
  std::ostringstream out;
  out << "// Generated by globe_generator from the land mask; do not edit.\n"
      << "#include \"" << header << "\"\n\n#include <cstdint>\n\nnamespace pictures {\n";
  for (const auto& [name, image] : pictures) {
    std::vector<std::uint8_t> bytes = encode(image);
    out << "\n// " << image.width << " x " << image.height << "\n"
        << "const std::uint8_t " << name << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i)
      out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(bytes[i]) << ",";
    out << "\n};\n";
  }
  out << "\n}  // namespace pictures\n";
  std::ofstream stream(file, std::ios::binary);
  stream << out.str();
  if (!stream) return fail(file, 0, "cannot be written");
  return true;
}

// The emblem with the first frame's copied block put into its globe window.
bool compose_logo(const Image& sheet, Image& logo, const std::string& emblem_file) {
  for (int y = 0; y < kCopied; ++y) {
    for (int x = 0; x < kCopied; ++x) {
      std::uint8_t& pixel = logo.at(kLogoGlobeX + x, kLogoGlobeY + y);
      if (pixel != 0)
        return fail(emblem_file, 0,
                    "pixel (" + std::to_string(kLogoGlobeX + x) + ", " +
                        std::to_string(kLogoGlobeY + y) + ") lies in the globe window");
      pixel = sheet.at(x, y);
    }
  }
  return true;
}

int usage() {
  std::cerr << "usage: globe_generator sheet LAND_MASK OUTPUT.cpp\n"
            << "       globe_generator logo LAND_MASK EMBLEM.txt OUTPUT.cpp\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string mode = argv[1];
  if (!((mode == "sheet" && argc == 4) || (mode == "logo" && argc == 5))) return usage();

  LandMask mask;
  if (!read_land_mask(argv[2], mask)) return 1;
  Image sheet = render_sheet(mask);

  if (mode == "sheet") {
    Image upper = rows_of(sheet, 0, kUpperHeight);
    Image lower = rows_of(sheet, kLowerTop, kSheetHeight - kLowerTop);
    return write_source(argv[3], "mouse_toolkit/globe_pictures.h", {{"PK1", upper}, {"PK2", lower}})
               ? 0
               : 1;
  }
  Image logo(kLogoWidth, kLogoHeight);
  if (!read_emblem(argv[3], logo) || !compose_logo(sheet, logo, argv[3])) return 1;
  return write_source(argv[4], "application/pictures/pictures.h", {{kLogoName, logo}}) ? 0 : 1;
}
