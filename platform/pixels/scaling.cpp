/*
 * Places the 640 x 480 picture in an output, maps points between the two, and paints the picture
 * there in software. A layout comes first: the point functions and the painter both work from it.
 * FramePainter keeps state between paints, so set_output must come before the first useful paint,
 * and a new size, scaling or palette makes the next paint a full one. A paint turns changed
 * picture rows into marked output rows, then paints just those and reports them as spans. With
 * Fit, rows are scaled across first and kept, then blended downwards.
 */
#include "platform/pixels/scaling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vpc {
namespace {

// Floor division, so that points left of or above the picture map below 0.
int floor_div(long long a, long long b) {
  // `b` must be positive. Plain division rounds towards zero, so -1 / 2 would give 0; here it
  // gives -((1 + 1) / 2) = -1.
  return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

// `weight` 256ths of `a`, the rest of `b`, in each byte.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  // The weights add up to 256, so a byte's sum is at most 255 * 256 and stays within its 16 bits,
  // and two equal bytes come out unchanged. 0xFF over 0x00 at weight 128 gives 32640 >> 8 = 127.
  const std::uint32_t rest = 256 - weight;
  const std::uint32_t even = (((a & 0x00FF00FFu) * weight + (b & 0x00FF00FFu) * rest) >> 8);
  // These bytes were moved down before multiplying, so their results already sit in the high byte
  // of each half and need no shift back.
  const std::uint32_t odd = ((a >> 8) & 0x00FF00FFu) * weight + ((b >> 8) & 0x00FF00FFu) * rest;
  return (even & 0x00FF00FFu) | (odd & 0xFF00FF00u);
}

// Each of `count` pixels `Scale` times.
template <int Scale>
void widen(const std::uint32_t* in, std::uint32_t* out, int count) {
  for (int x = 0; x < count; ++x)
    for (int k = 0; k < Scale; ++k) out[x * Scale + k] = in[x];
}

// Scales 2 to 4 go to loops with a fixed factor; other factors fill run by run with the same
// result. `out` needs room for count * scale pixels.
void widen(const std::uint32_t* in, std::uint32_t* out, int count, int scale) {
  switch (scale) {
    case 1:
      std::copy_n(in, count, out);
      break;
    case 2:
      widen<2>(in, out, count);
      break;
    case 3:
      widen<3>(in, out, count);
      break;
    case 4:
      widen<4>(in, out, count);
      break;
    default:
      for (int x = 0; x < count; ++x) std::fill_n(out + x * scale, scale, in[x]);
      break;
  }
}

}  // namespace

int fitting_scale(int width, int height) {
  // The tighter direction decides: 1920 x 1080 gives min(3, 2) = 2. An output below the screen's
  // size would give 0, hence the floor of 1.
  return std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
}

PictureLayout fit_layout(int width, int height) {
  PictureLayout layout;
  // The width is limited by the height as well: 1920 x 1080 gives min(1920, 1440) = 1440, height
  // 1080, scale 3 and x = 240. The product is formed in 64 bits, and a negative size ends as an
  // empty layout.
  layout.width = std::max(0, std::min(width, static_cast<int>(std::max(0LL, height * 4LL / 3))));
  layout.height = layout.width * 3 / 4;
  layout.scale = std::clamp((layout.height + kScreenHeight - 1) / kScreenHeight, 1, kLargestScale);
  layout.x = floor_div(width - layout.width, 2);
  layout.y = floor_div(height - layout.height, 2);
  return layout;
}

PictureLayout layout_for(int width, int height, Scaling scaling) {
  if (scaling == Scaling::Fit) {
    const PictureLayout fit = fit_layout(width, height);
    // A fit narrower than the screen falls through to scale 1. At 500 x 400 that gives x = -70 and
    // y = -40, so the margins are cut off evenly.
    if (fit.width >= kScreenWidth) return fit;
  }
  PictureLayout layout;
  layout.scale = scaling == Scaling::Sharp ? fitting_scale(width, height) : 1;
  layout.width = kScreenWidth * layout.scale;
  layout.height = kScreenHeight * layout.scale;
  layout.x = floor_div(width - layout.width, 2);
  layout.y = floor_div(height - layout.height, 2);
  return layout;
}

ScreenPoint screen_point(const PictureLayout& layout, int px, int py) {
  // An empty layout has no pixel to map to, and the divisions below would divide by zero.
  if (layout.width <= 0 || layout.height <= 0) return {};
  // With the picture at x = 240 and 1440 wide, px = 239 gives -1 and so counts as outside.
  // Rounding towards zero would give column 0 and count it as inside.
  const int sx = floor_div(static_cast<long long>(px - layout.x) * kScreenWidth, layout.width);
  const int sy = floor_div(static_cast<long long>(py - layout.y) * kScreenHeight, layout.height);
  ScreenPoint point;
  point.inside = sx >= 0 && sx < kScreenWidth && sy >= 0 && sy < kScreenHeight;
  point.x = std::clamp(sx, 0, kScreenWidth - 1);
  point.y = std::clamp(sy, 0, kScreenHeight - 1);
  return point;
}

ScreenPoint output_point(const PictureLayout& layout, int x, int y) {
  ScreenPoint point;
  // Half a pixel is added by doubling both sides: column 0 of a picture 1280 wide lands 1 pixel
  // from its left edge.
  point.x = layout.x + (2 * x + 1) * layout.width / (2 * kScreenWidth);
  point.y = layout.y + (2 * y + 1) * layout.height / (2 * kScreenHeight);
  point.inside = true;
  return point;
}

// Lengths are counted in units of 1 / target of a source pixel, so each output pixel is `source`
// units long and each source pixel `target`. From 640 to 960, output pixel 1 covers 640 to 1280,
// crosses the boundary at 960, and takes half of pixel 0 and half of pixel 1. As target is at
// least source, no output pixel touches more than two.
std::vector<Tap> fit_taps(int source, int target) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(0, target)));
  for (int t = 0; t < target; ++t) {
    // Output pixel t covers [t, t + 1) * source / target of the page.
    const long long low = static_cast<long long>(t) * source;
    const long long high = low + source;
    Tap& tap = taps[static_cast<std::size_t>(t)];
    tap.first = static_cast<int>(low / target);
    const long long boundary = static_cast<long long>(tap.first + 1) * target;
    if (high > boundary) {
      tap.weight = static_cast<int>(((boundary - low) * 256 + source / 2) / source);
      // A share that rounds to 0 belongs wholly to the next pixel. That pixel exists, because the
      // covered stretch runs past the boundary.
      if (tap.weight == 0) {
        ++tap.first;
        tap.weight = 256;
      }
    }
  }
  return taps;
}

void FramePainter::set_output(int width, int height, Scaling scaling) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  scaling_ = scaling;
  layout_ = layout_for(width_, height_, scaling);
  if (scaling == Scaling::Fit) {
    column_taps_ = fit_taps(kScreenWidth, layout_.width);
    row_taps_ = fit_taps(kScreenHeight, layout_.height);
    // One row of output width for each picture row, kept between paints so that a changed row can
    // be blended with an unchanged neighbour.
    scaled_rows_.assign(static_cast<std::size_t>(layout_.width) * kScreenHeight, 0);
  } else {
    column_taps_.clear();
    row_taps_.clear();
    scaled_rows_.clear();
  }
  row_.assign(static_cast<std::size_t>(std::max(layout_.width, kScreenWidth)), 0);
  dirty_.assign(static_cast<std::size_t>(height_), false);
  valid_ = false;
}

void FramePainter::set_palette(const PixelPalette& palette) {
  palette_ = palette;
  // The kept rows hold colours already converted and the border is filled from the palette, so
  // both must be made again.
  valid_ = false;
}

void FramePainter::mark(int output_y) {
  // Rows of a picture taller than the output can fall outside it, and are dropped here.
  if (output_y >= 0 && output_y < height_) dirty_[static_cast<std::size_t>(output_y)] = true;
}

const std::vector<FramePainter::Span>& FramePainter::paint(const Picture& picture,
                                                           const Rows& changed,
                                                           std::uint32_t* pixels, int pitch) {
  // The returned reference is to this member, so the next paint overwrites the result.
  spans_.clear();
  const bool all = !valid_;
  if (all) {
    for (int y = 0; y < height_; ++y)
      std::fill_n(pixels + static_cast<std::ptrdiff_t>(y) * pitch, width_, palette_[0]);
  }
  const Rows rows = all ? Rows::all() : changed;
  std::uint32_t converted[kScreenWidth];
  rows.for_each([&](int y) {
    // Sharp only marks here; the conversion waits until the output rows are painted.
    if (scaling_ == Scaling::Sharp) {
      for (int r = 0; r < layout_.scale; ++r) mark(layout_.y + y * layout_.scale + r);
      return;
    }
    // Fit: the row scaled across.
    convert_row(picture[y].data(), converted, kScreenWidth, palette_);
    std::uint32_t* scaled = scaled_rows_.data() + static_cast<std::ptrdiff_t>(y) * layout_.width;
    for (int x = 0; x < layout_.width; ++x) {
      const Tap& tap = column_taps_[static_cast<std::size_t>(x)];
      scaled[x] = tap.weight == 256 ? converted[tap.first]
                                    : blend(converted[tap.first], converted[tap.first + 1],
                                            static_cast<std::uint32_t>(tap.weight));
    }
  });
  if (scaling_ == Scaling::Fit) {
    // Every output row whose taps take a changed picture row.
    for (int r = 0; r < layout_.height; ++r) {
      const Tap& tap = row_taps_[static_cast<std::size_t>(r)];
      // The second row counts only when it has a share. Leaving it out would keep old pixels in
      // blended rows whose lower source row changed.
      if (rows.contains(tap.first) || (tap.weight < 256 && rows.contains(tap.first + 1)))
        mark(layout_.y + r);
    }
  }
  valid_ = true;

  int last_picture_row = -1;
  // The picture's columns that are inside the output. With x = -70 in an output 500 wide they are
  // 70 to 570.
  const int from = std::max(0, -layout_.x);
  const int to = std::min(layout_.width, width_ - layout_.x);
  const bool whole_rows = from == 0 && to == layout_.width;
  auto add_span = [this](int y) {
    if (!spans_.empty() && spans_.back().end == y)
      ++spans_.back().end;
    else
      spans_.push_back({y, y + 1});
  };
  for (int y = 0; y < height_; ++y) {
    if (!dirty_[static_cast<std::size_t>(y)]) continue;
    dirty_[static_cast<std::size_t>(y)] = false;
    const int r = y - layout_.y;
    if (r < 0 || r >= layout_.height) continue;
    std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    if (scaling_ == Scaling::Sharp) {
      const int picture_row = r / layout_.scale;
      // All output rows of a changed picture row are marked together, so the row above was painted
      // in this same call and can be copied.
      if (picture_row == last_picture_row && whole_rows) {
        // The row below another of the same picture row.
        std::copy_n(out - pitch + layout_.x, layout_.width, out + layout_.x);
        add_span(y);
        continue;
      }
      last_picture_row = picture_row;
      if (whole_rows) {
        // Straight into the output.
        if (layout_.scale == 1) {
          convert_row(picture[picture_row].data(), out + layout_.x, kScreenWidth, palette_);
        } else {
          convert_row(picture[picture_row].data(), converted, kScreenWidth, palette_);
          widen(converted, out + layout_.x, kScreenWidth, layout_.scale);
        }
        add_span(y);
        continue;
      }
      convert_row(picture[picture_row].data(), converted, kScreenWidth, palette_);
      widen(converted, row_.data(), kScreenWidth, layout_.scale);
    } else {
      const Tap& tap = row_taps_[static_cast<std::size_t>(r)];
      const std::uint32_t* a =
          scaled_rows_.data() + static_cast<std::ptrdiff_t>(tap.first) * layout_.width;
      if (tap.weight == 256) {
        std::copy_n(a, layout_.width, row_.data());
      } else {
        const std::uint32_t* b = a + layout_.width;
        const auto weight = static_cast<std::uint32_t>(tap.weight);
        for (int x = 0; x < layout_.width; ++x) row_[x] = blend(a[x], b[x], weight);
      }
    }
    // The part of the row inside the output.
    if (to > from) std::copy(row_.data() + from, row_.data() + to, out + layout_.x + from);
    add_span(y);
  }
  // A full paint also filled the border, so the whole output is reported and not just the
  // picture's rows.
  if (all) spans_.assign(1, {0, height_});
  return spans_;
}

namespace {

// CSS pixels to whole device pixels, within what an int holds (a page larger
// than any screen is cut); bad figures are 0.
int device_pixels(double css, double pixel_ratio) {
  // Rounds down, so a point just left of the page, such as -0.5, becomes -1 and stays outside.
  const double pixels = std::floor(css * pixel_ratio);
  if (!std::isfinite(pixels)) return pixels > 0 ? 100'000'000 : 0;
  // Clamped before the cast, since converting a double beyond the range of int is undefined.
  return static_cast<int>(std::clamp(pixels, -1e8, 1e8));
}

}  // namespace

ScreenPoint PagePlace::screen_point(double css_x, double css_y) const {
  // The qualifier is needed: inside the member, the plain name would find the member itself.
  return vpc::screen_point(device, device_pixels(css_x, pixel_ratio),
                           device_pixels(css_y, pixel_ratio));
}

PagePlace page_place(double page_width, double page_height, double pixel_ratio) {
  // Written as a negation so that NaN is caught too. The ratio is also the divisor in PagePlace,
  // so it must not be 0.
  if (!(pixel_ratio > 0) || !std::isfinite(pixel_ratio)) pixel_ratio = 1;
  const auto area = [&](double css) { return std::max(0, device_pixels(css, pixel_ratio)); };
  return {fit_layout(area(page_width), area(page_height)), pixel_ratio};
}

}  // namespace vpc
