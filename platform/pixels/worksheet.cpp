#include "platform/pixels/worksheet.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace vpc {
namespace {

constexpr int kPixels = kScreenWidth * kScreenHeight;

std::size_t at_index(int at) {
  return static_cast<std::size_t>(at);
}

// The regions of one colour, their pixels joined side by side: each pixel's
// region, named by its first pixel, and which regions touch.
class Regions {
 public:
  explicit Regions(const Picture& screen) : screen_(screen), region_(kPixels) {
    std::iota(region_.begin(), region_.end(), 0);
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const int at = y * kScreenWidth + x;
        if (x > 0 && screen[y][x - 1] == screen[y][x]) join(at - 1, at);
        if (y > 0 && screen[y - 1][x] == screen[y][x]) join(at - kScreenWidth, at);
      }
    size_.assign(kPixels, 0);
    for (int at = 0; at < kPixels; ++at) {
      region_[at_index(at)] = root(at);
      ++size_[at_index(region_[at_index(at)])];
    }
    find_neighbours();
  }

  int of(int at) const { return region_[at_index(at)]; }
  int size(int region) const { return size_[at_index(region)]; }
  std::uint8_t colour(int at) const { return screen_[at / kScreenWidth][at % kScreenWidth] & 15; }

  // The regions that touch `region`, as a range of indices into neighbour().
  std::pair<std::size_t, std::size_t> neighbours(int region) const {
    return {first_[at_index(region)], first_[at_index(region) + 1]};
  }
  int neighbour(std::size_t i) const { return touching_[i].second; }

 private:
  int root(int at) {
    while (region_[at_index(at)] != at) {
      int& up = region_[at_index(at)];
      up = region_[at_index(up)];
      at = up;
    }
    return at;
  }

  void join(int a, int b) {
    a = root(a);
    b = root(b);
    if (a != b) region_[at_index(std::max(a, b))] = std::min(a, b);
  }

  void find_neighbours() {
    for (int at = 0; at < kPixels; ++at) {
      const int x = at % kScreenWidth;
      const int y = at / kScreenWidth;
      for (const int other :
           {x + 1 < kScreenWidth ? at + 1 : -1, y + 1 < kScreenHeight ? at + kScreenWidth : -1}) {
        if (other < 0 || of(other) == of(at)) continue;
        touching_.emplace_back(of(at), of(other));
        touching_.emplace_back(of(other), of(at));
      }
    }
    std::sort(touching_.begin(), touching_.end());
    touching_.erase(std::unique(touching_.begin(), touching_.end()), touching_.end());
    first_.assign(kPixels + 1, touching_.size());
    for (std::size_t i = touching_.size(); i-- > 0;) first_[at_index(touching_[i].first)] = i;
    for (std::size_t r = kPixels; r-- > 0;) first_[r] = std::min(first_[r], first_[r + 1]);
  }

  const Picture& screen_;
  std::vector<int> region_;
  std::vector<int> size_;
  std::vector<std::pair<int, int>> touching_;
  std::vector<std::size_t> first_;
};

// For each pixel, whether a square of `side` pixels that `inside` holds
// covers it.
template <typename Inside>
std::vector<bool> covered_by_squares(int side, Inside inside) {
  // The side of the largest square inside with its lower right corner at
  // each pixel; each square of `side` found is counted into a difference
  // table, whose sums then give the cover.
  std::vector<int> square(kPixels, 0);
  std::vector<int> cover((kScreenWidth + 1) * (kScreenHeight + 1), 0);
  const auto cell = [](int x, int y) { return at_index(y * (kScreenWidth + 1) + x); };
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int at = y * kScreenWidth + x;
      if (!inside(at, -1)) continue;
      int s = 1;
      if (x > 0 && y > 0 && inside(at, at - 1) && inside(at, at - kScreenWidth) &&
          inside(at, at - kScreenWidth - 1))
        s = 1 + std::min({square[at_index(at - 1)], square[at_index(at - kScreenWidth)],
                          square[at_index(at - kScreenWidth - 1)]});
      square[at_index(at)] = s;
      if (s < side) continue;
      ++cover[cell(x - side + 1, y - side + 1)];
      --cover[cell(x + 1, y - side + 1)];
      --cover[cell(x - side + 1, y + 1)];
      ++cover[cell(x + 1, y + 1)];
    }
  std::vector<bool> covered(kPixels, false);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      int& c = cover[cell(x, y)];
      if (x > 0) c += cover[cell(x - 1, y)];
      if (y > 0) c += cover[cell(x, y - 1)];
      if (x > 0 && y > 0) c -= cover[cell(x - 1, y - 1)];
      covered[at_index(y * kScreenWidth + x)] = c > 0;
    }
  return covered;
}

// The regions that are areas: those with a square of kAreaSquare.
std::vector<bool> find_areas(const Regions& regions) {
  const std::vector<bool> covered = covered_by_squares(kAreaSquare, [&](int at, int other) {
    return other < 0 || regions.of(other) == regions.of(at);
  });
  std::vector<bool> area(kPixels, false);
  for (int at = 0; at < kPixels; ++at)
    if (covered[at_index(at)]) area[at_index(regions.of(at))] = true;
  return area;
}

// The regions that become paper: the areas, and every piece of a
// background among what lies on it. What lies on an area is seen against
// the areas nearest to it, counted in regions passed on the way: a letter
// on the legend against the legend's black, the hole inside the letter
// against the same black. A region of the colour of such an area is a piece
// of that background (the hole, a gap between two lines).
std::vector<bool> find_paper(const Regions& regions, const std::vector<bool>& area) {
  std::vector<int> steps(kPixels, -1);
  std::vector<std::uint32_t> backgrounds(kPixels, 0);
  std::vector<int> queue;
  for (int r = 0; r < kPixels; ++r)
    if (regions.of(r) == r && area[at_index(r)]) {
      steps[at_index(r)] = 0;
      backgrounds[at_index(r)] = 1u << regions.colour(r);
      queue.push_back(r);
    }
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const int r = queue[next];
    const auto [first, last] = regions.neighbours(r);
    for (std::size_t i = first; i < last; ++i) {
      const int o = regions.neighbour(i);
      if (steps[at_index(o)] < 0) {
        steps[at_index(o)] = steps[at_index(r)] + 1;
        backgrounds[at_index(o)] = backgrounds[at_index(r)];
        queue.push_back(o);
      } else if (steps[at_index(o)] == steps[at_index(r)] + 1) {
        backgrounds[at_index(o)] |= backgrounds[at_index(r)];
      }
    }
  }
  std::vector<bool> paper(kPixels, false);
  for (int r = 0; r < kPixels; ++r)
    if (regions.of(r) == r)
      paper[at_index(r)] =
          area[at_index(r)] || (backgrounds[at_index(r)] & (1u << regions.colour(r))) != 0;
  return paper;
}

}  // namespace

void make_worksheet(const Picture& screen, std::vector<std::uint8_t>& out) {
  const Regions regions(screen);
  const std::vector<bool> area = find_areas(regions);
  const std::vector<bool> paper = find_paper(regions, area);
  const auto in_area = [&](int at) { return area[at_index(regions.of(at))]; };
  const auto inked = [&](int at) { return !paper[at_index(regions.of(at))]; };

  // Ink of several colours can still make a mass larger than a symbol (a
  // picture's shaded figure): inside such a mass only the edges between its
  // colours are printed.
  const std::vector<bool> massed = covered_by_squares(
      kAreaSquare, [&](int at, int other) { return inked(at) && (other < 0 || inked(other)); });
  const auto hollow = [&](int at) {
    if (!massed[at_index(at)]) return false;
    const int x = at % kScreenWidth;
    const int y = at / kScreenWidth;
    for (const int other :
         {x > 0 ? at - 1 : -1, x + 1 < kScreenWidth ? at + 1 : -1, y > 0 ? at - kScreenWidth : -1,
          y + 1 < kScreenHeight ? at + kScreenWidth : -1})
      if (other < 0 || !inked(other) || regions.colour(other) != regions.colour(at)) return false;
    return true;
  };

  // Where two areas meet, a rule: drawn by the one that is not of the
  // screen's background colours, or else by the smaller (the lower number
  // where they are alike); two backgrounds meet without one.
  const auto background = [&](int at) {
    return regions.colour(at) == 0 || regions.colour(at) == 1;
  };
  const auto draws_rule = [&](int at, int other) {
    if (!in_area(other) || regions.colour(at) == regions.colour(other) || background(at))
      return false;
    if (background(other)) return true;
    const int mine = regions.of(at);
    const int theirs = regions.of(other);
    return regions.size(mine) < regions.size(theirs) ||
           (regions.size(mine) == regions.size(theirs) && mine < theirs);
  };

  out.assign(static_cast<std::size_t>(kWorksheetWidth) * kWorksheetHeight, kPaper);
  const auto fill = [&](int x0, int y0, int w, int h, std::uint8_t c) {
    for (int y = y0; y < y0 + h; ++y)
      std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(y) * kWorksheetWidth + x0, w, c);
  };
  constexpr int s = kWorksheetScale;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int at = y * kScreenWidth + x;
      const std::uint8_t c = screen[y][x] & 15;
      if (inked(at)) {
        if (!hollow(at)) fill(x * s, y * s, s, s, c);
        continue;
      }
      if (!in_area(at)) continue;
      if (x > 0 && draws_rule(at, at - 1)) fill(x * s, y * s, kRuleWidth, s, c);
      if (x + 1 < kScreenWidth && draws_rule(at, at + 1))
        fill(x * s + s - kRuleWidth, y * s, kRuleWidth, s, c);
      if (y > 0 && draws_rule(at, at - kScreenWidth)) fill(x * s, y * s, s, kRuleWidth, c);
      if (y + 1 < kScreenHeight && draws_rule(at, at + kScreenWidth))
        fill(x * s, y * s + s - kRuleWidth, s, kRuleWidth, c);
    }
}

}  // namespace vpc
