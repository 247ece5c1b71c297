#include "platform/png_writer.h"

#include <png.h>

#include <algorithm>

#include "platform/graphics_device.h"

namespace vpc {
namespace {

void append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// What is encoded, read after libpng's setjmp only through this pointer.
struct Image {
  const std::uint8_t* pixels;
  const std::array<Rgb, 16>* palette;
  int scale;
  // One enlarged row, written `scale` times.
  std::vector<png_byte> row;
};

bool encode(Image* image, std::vector<std::uint8_t>& out, std::string& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot be encoded";
    return false;
  }
  png_set_write_fn(png, &out, append, nullptr);
  // Sixteen colours in long runs: the fastest deflate level without row
  // filters packs them about as small as the default, in less than half the time.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, kScreenWidth * image->scale, kScreenHeight * image->scale, 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = {(*image->palette)[i].r, (*image->palette)[i].g, (*image->palette)[i].b};
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* source = image->pixels + y * kScreenWidth;
    const auto colour = [](std::uint8_t pixel) { return static_cast<png_byte>(pixel & 15); };
    // A shot's row as it is; filling pixel by pixel would cost a call each.
    if (image->scale == 1)
      std::transform(source, source + kScreenWidth, image->row.begin(), colour);
    else
      for (int x = 0; x < kScreenWidth; ++x)
        std::fill_n(image->row.begin() + x * image->scale, image->scale, colour(source[x]));
    for (int r = 0; r < image->scale; ++r) png_write_row(png, image->row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool encode_indexed_png(const std::uint8_t* pixels, std::vector<std::uint8_t>& out,
                        std::string& error, const std::array<Rgb, 16>& palette, int scale) {
  out.clear();
  Image image{pixels, &palette, std::clamp(scale, 1, 8), {}};
  image.row.resize(static_cast<std::size_t>(kScreenWidth * image.scale));
  return encode(&image, out, error);
}

}  // namespace vpc
