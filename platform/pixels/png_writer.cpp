#include "platform/pixels/png_writer.h"

#include <png.h>

#include "platform/interface/screen.h"

namespace vpc {
namespace {

void append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// What is encoded, read after libpng's setjmp only through this pointer.
struct Image {
  const std::uint8_t* pixels;
  int width;
  int height;
  std::span<const Rgb> palette;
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
  // Few colours in long runs: the fastest deflate level without row filters
  // packs them about as small as the default, in less than half the time.
  png_set_compression_level(png, 1);
  // A row is 640 bytes: a window of eight of them finds its repeats, and a
  // small state keeps a shot's memory small.
  png_set_compression_window_bits(png, 13);
  png_set_compression_mem_level(png, 5);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image->width),
               static_cast<png_uint_32>(image->height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours;
  for (const Rgb& c : image->palette) colours.push_back({c.r, c.g, c.b});
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  for (int y = 0; y < image->height; ++y)
    png_write_row(png, image->pixels + static_cast<std::ptrdiff_t>(y) * image->width);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool encode_indexed_png(const std::uint8_t* pixels, int width, int height,
                        std::span<const Rgb> palette, std::vector<std::uint8_t>& out,
                        std::string& error) {
  out.clear();
  Image image{pixels, width, height, palette};
  return encode(&image, out, error);
}

}  // namespace vpc
