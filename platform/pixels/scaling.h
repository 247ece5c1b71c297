// Where the 640 x 480 picture sits in a back end's output and how it is
// scaled there, the way back from an output pixel to a screen pixel for the
// mouse, and the software scaler that paints the picture into 32-bit pixels.
//
// `sharp`: a whole factor, nearest neighbour, centred on black. `fit`: the
// largest 4:3 area, as if the picture were scaled up by the next whole
// factor and that filtered down to the area: every output pixel is the
// average of the page pixels under it, so a page pixel shows as a block of
// its own colour with at most one blended column and row at its edges, and
// no column or row is doubled unevenly.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/interface/screen.h"
#include "platform/pixels/present.h"
#include "platform/pixels/rows.h"

namespace vpc {

enum class Scaling { Sharp, Fit };

inline constexpr int kLargestScale = 8;

// The picture's place in the output, in output pixels. `scale` is the whole
// factor of sharp scaling (fit: the next whole factor above its size).
struct PictureLayout {
  int x = 0;
  int y = 0;
  int width = kScreenWidth;
  int height = kScreenHeight;
  int scale = 1;
};

// The largest whole factor at which the picture fits `width` x `height`,
// at least 1.
int fitting_scale(int width, int height);

// The fit rule of every host: the largest 4:3 area of whole output pixels
// in `width` x `height`, centred (rounded down), its `scale` the next whole
// factor above its size (1 to kLargestScale). An output smaller than the
// screen gets a picture smaller than the screen.
PictureLayout fit_layout(int width, int height);

// The window's layout: sharp, or fit, but never smaller than the screen: an
// output too small for the picture at scale 1 shows its middle, in either
// scaling.
PictureLayout layout_for(int width, int height, Scaling scaling = Scaling::Sharp);

struct ScreenPoint {
  int x = 0;
  int y = 0;
  // False on the black border: the nearest edge pixel is given then.
  bool inside = false;
};

ScreenPoint screen_point(const PictureLayout& layout, int px, int py);

// The middle of screen pixel (x, y) in the output.
ScreenPoint output_point(const PictureLayout& layout, int x, int y);

// The canvas's place on a page: the fit rule on the page's area in whole
// device pixels, as in the window, and the page's CSS pixels for it. The
// picture is drawn on the canvas sharp at `device.scale` times its size,
// and the browser filters that down smoothly to the canvas's size.
struct PagePlace {
  PictureLayout device;
  double pixel_ratio = 1;

  double left() const { return device.x / pixel_ratio; }
  double top() const { return device.y / pixel_ratio; }
  double width() const { return device.width / pixel_ratio; }
  double height() const { return device.height / pixel_ratio; }
  // A point of the page (CSS pixels) as a screen pixel.
  ScreenPoint screen_point(double css_x, double css_y) const;
};

// The place on a page area of `page_width` x `page_height` CSS pixels at
// `pixel_ratio` device pixels each. Bad figures count as an empty area
// (ratio 1).
PagePlace page_place(double page_width, double page_height, double pixel_ratio);

// One output pixel of the fit filter along one axis: `weight` 256ths of
// source pixel `first`, the rest of `first + 1`.
struct Tap {
  int first = 0;
  int weight = 256;
};

// The taps of `target` output pixels over `source` page pixels (target at
// least source).
std::vector<Tap> fit_taps(int source, int target);

// Paints pictures into an output of 32-bit pixels: the picture at its
// layout, black around it. Only the output rows that show picture rows
// which changed since the last paint are painted again.
class FramePainter {
 public:
  // A new output size or scaling: the next paint paints everything.
  void set_output(int width, int height, Scaling scaling);
  void set_palette(const PixelPalette& palette);
  void invalidate() { valid_ = false; }
  const PictureLayout& layout() const { return layout_; }

  // Paints `picture`, whose rows `changed` differ from the last one painted
  // (all of it the first time, after a new output and after invalidate),
  // into `pixels` (`pitch` pixels a row) and returns the output rows
  // painted, as spans [first, end) in order.
  struct Span {
    int first = 0;
    int end = 0;
  };
  const std::vector<Span>& paint(const Picture& picture, const Rows& changed, std::uint32_t* pixels,
                                 int pitch);

 private:
  void paint_row(int output_y, const Picture& picture, std::uint32_t* pixels, int pitch);
  void mark(int output_y);

  int width_ = 0;
  int height_ = 0;
  Scaling scaling_ = Scaling::Sharp;
  PictureLayout layout_;
  PixelPalette palette_ = kArgbPalette;
  bool valid_ = false;
  // Fit: the taps of the picture's columns and rows, and each picture row
  // scaled to the picture's width.
  std::vector<Tap> column_taps_;
  std::vector<Tap> row_taps_;
  std::vector<std::uint32_t> scaled_rows_;
  std::vector<std::uint32_t> row_;
  std::vector<bool> dirty_;
  std::vector<Span> spans_;
};

}  // namespace vpc
