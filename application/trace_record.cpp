// The record of the world windows' traces and marks: for each plot area the
// colour the record last gave each pixel, and the changes step by step,
// each with the colour the pixel had before, so that taking a step back
// writes those colours again in the reverse order. A pixel drawn again in
// its own colour changes nothing and is not recorded, so a long run that
// goes round the same circles adds little.
//
// What lies beneath the traces is drawn once more on the hidden page (the
// plot areas as WELTCLS leaves them, the central bodies) and read back from
// there when first needed.
#include "application/trace_record.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "application/orbisduo.h"
#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/graphics_device.h"
#include "platform/interface/image_format.h"

bool record_only = false;

namespace {

// No colour of the record: what lies beneath shows.
constexpr std::uint8_t kBeneath = 0xFF;
// The record lets its older half go beyond this many changes (each six
// bytes): a run of many thousand years at full speed.
constexpr std::size_t kMostChanges = std::size_t{1} << 22;
// Two moments closer than this are one step's (the sums of a run's steps
// differ in their last digits from the same moments reached otherwise).
constexpr REAL kSameMoment = 1e-9;

struct Area {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::size_t index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(column);
  }
};

Area plot_area(std::uint8_t world) {
  const R_INTE& k = KOOR[world];
  return Area{k.X1 + 1, k.Y1 + 1, std::max(0, k.X2 - k.X1 - 1), std::max(0, k.Y2 - k.Y1 - 1)};
}

struct Change {
  std::uint16_t x;  // on the screen
  std::uint16_t y;
  std::uint8_t before;
};

struct StepStart {
  REAL t;
  std::size_t first;  // its first change
};

struct Record {
  // By world 1 and 2, row by row over the plot area.
  std::array<std::vector<std::uint8_t>, 3> top;
  std::array<std::vector<std::uint8_t>, 3> beneath;
  bool beneath_known = false;
  // How the windows were drawn: with the grid, and in which colour.
  bool grid = true;
  std::uint8_t grid_colour = White;
  std::vector<Change> changes;
  std::vector<StepStart> steps;
  REAL t = 0;
  bool step_open = false;
  // The steps up to this moment were let go.
  std::optional<REAL> let_go_through;
};
Record record;

std::vector<std::uint8_t>& top_of(std::uint8_t world) {
  const Area a = plot_area(world);
  std::vector<std::uint8_t>& top = record.top[world];
  const std::size_t size = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height);
  if (top.size() != size) top.assign(size, kBeneath);
  return top;
}

std::uint8_t world_at(int x) {
  return x >= plot_area(2).left ? 2 : 1;
}

// The plot areas' background, drawn on the hidden page as the windows were
// drawn (the grid and the scale's marks in its colour, or none) with the
// central bodies the runs put on them, and read back.
void learn_beneath() {
  const std::uint8_t colour = AKCOLOR;
  SetActivePage(1);
  SETAKCOLOR(record.grid_colour);
  for (std::uint8_t world = 1; world <= 2; ++world) {
    if (record.grid) {
      WELTCLS(world);
    } else {
      const R_INTE& k = KOOR[world];
      BLOCK(k.X1 + 1, k.Y1 + 1, k.X2 - 1, k.Y2 - 1, 0);
    }
  }
  if (record.grid) scale_marks();
  ZENTRALKOERPER();
  for (std::uint8_t world = 1; world <= 2; ++world) {
    const Area a = plot_area(world);
    std::vector<std::uint8_t>& beneath = record.beneath[world];
    beneath.assign(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height), 0);
    if (a.width == 0 || a.height == 0) continue;
    const int right = a.left + a.width - 1;
    const int bottom = a.top + a.height - 1;
    std::vector<std::uint8_t> image(ImageSize(a.left, a.top, right, bottom));
    GetImage(a.left, a.top, right, bottom, image.data());
    for (int row = 0; row < a.height; ++row)
      for (int column = 0; column < a.width; ++column)
        beneath[a.index(column, row)] =
            static_cast<std::uint8_t>(image_format::pixel(image.data(), column, row));
  }
  SETAKCOLOR(colour);
  SetActivePage(0);
  record.beneath_known = true;
}

// The older half of the changes let go, whole steps at a time.
void let_older_half_go() {
  std::size_t kept = 0;
  while (kept < record.steps.size() && record.steps[kept].first < record.changes.size() / 2) ++kept;
  if (kept == 0 || kept == record.steps.size()) return;
  const std::size_t first = record.steps[kept].first;
  record.let_go_through = record.steps[kept - 1].t;
  record.changes.erase(record.changes.begin(),
                       record.changes.begin() + static_cast<std::ptrdiff_t>(first));
  record.steps.erase(record.steps.begin(),
                     record.steps.begin() + static_cast<std::ptrdiff_t>(kept));
  for (StepStart& step : record.steps) step.first -= first;
}

// The plot area of `world` as one picture in the device's image format.
std::vector<std::uint8_t> area_picture(std::uint8_t world) {
  const Area a = plot_area(world);
  const std::vector<std::uint8_t>& top = top_of(world);
  const std::vector<std::uint8_t>& beneath = record.beneath[world];
  std::vector<std::uint8_t> image(image_format::total_bytes(a.width, a.height), 0);
  image[0] = static_cast<std::uint8_t>((a.width - 1) & 0xFF);
  image[1] = static_cast<std::uint8_t>((a.width - 1) >> 8);
  image[2] = static_cast<std::uint8_t>((a.height - 1) & 0xFF);
  image[3] = static_cast<std::uint8_t>((a.height - 1) >> 8);
  const std::size_t plane = image_format::plane_bytes(a.width);
  for (int row = 0; row < a.height; ++row) {
    std::uint8_t* bytes = image.data() + image_format::kHeaderBytes +
                          image_format::row_bytes(a.width) * static_cast<std::size_t>(row);
    for (int column = 0; column < a.width; ++column) {
      const std::size_t i = a.index(column, row);
      const std::uint8_t colour = top[i] == kBeneath ? beneath[i] : top[i];
      const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (column & 7));
      for (int p = 0; p < image_format::kPlanes; ++p)
        if ((colour >> (image_format::kPlanes - 1 - p)) & 1)
          bytes[static_cast<std::size_t>(p) * plane + static_cast<std::size_t>(column / 8)] |= bit;
    }
  }
  return image;
}

}  // namespace

void reset_trace_record() {
  record = Record{};
  record_only = false;
}

void record_new_screen() {
  record = Record{};
  record.grid = NETZ;
  record.grid_colour = AKCOLOR;
}

void record_background_changed() {
  record.beneath_known = false;
}

void record_step(REAL t) {
  record.t = t;
  record.step_open = false;
}

void record_pixel(std::uint8_t world, int column, int row, std::uint8_t colour) {
  if (world != 1 && world != 2) return;
  const Area a = plot_area(world);
  if (column < 0 || row < 0 || column >= a.width || row >= a.height) return;
  std::vector<std::uint8_t>& top = top_of(world);
  std::uint8_t& now = top[a.index(column, row)];
  if (now == colour) return;
  if (!record.step_open) {
    record.steps.push_back(StepStart{record.t, record.changes.size()});
    record.step_open = true;
  }
  record.changes.push_back(Change{static_cast<std::uint16_t>(a.left + column),
                                  static_cast<std::uint16_t>(a.top + row), now});
  now = colour;
  if (record.changes.size() > kMostChanges) let_older_half_go();
}

bool record_reaches(REAL t) {
  return !record.let_go_through || t > *record.let_go_through + kSameMoment;
}

void take_back_after(REAL t) {
  while (!record.steps.empty() && record.steps.back().t > t + kSameMoment) {
    if (!record.beneath_known) learn_beneath();
    const std::size_t first = record.steps.back().first;
    for (std::size_t i = record.changes.size(); i-- > first;) {
      const Change& c = record.changes[i];
      const std::uint8_t world = world_at(c.x);
      const Area a = plot_area(world);
      const std::size_t at = a.index(c.x - a.left, c.y - a.top);
      top_of(world)[at] = c.before;
      PutPixel(c.x, c.y, c.before == kBeneath ? record.beneath[world][at] : c.before);
    }
    record.changes.resize(first);
    record.steps.pop_back();
  }
  record.step_open = false;
}

void show_recorded() {
  if (!record.beneath_known) learn_beneath();
  for (std::uint8_t world = 1; world <= 2; ++world) {
    const Area a = plot_area(world);
    if (a.width == 0 || a.height == 0) continue;
    const std::vector<std::uint8_t> picture = area_picture(world);
    PutImage(a.left, a.top, picture.data(), CopyPut);
  }
}

std::size_t recorded_changes() {
  return record.changes.size();
}
