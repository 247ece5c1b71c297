/*
 * Decodes a PNG with libpng into a Shot: size and palette first, then the colour numbers row by
 * row.
 */
#include "tests/support/png_reader.h"

#include <png.h>

#include <cstdio>

bool read_shot(const std::string& path, Shot& shot) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports a failure by jumping back to this point, so an error in a later read also ends
  // in this clean-up and gives false.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  shot.width = static_cast<int>(png_get_image_width(png, info));
  shot.height = static_cast<int>(png_get_image_height(png, info));
  shot.bit_depth = png_get_bit_depth(png, info);
  shot.color_type = png_get_color_type(png, info);
  png_colorp palette = nullptr;
  int entries = 0;
  if (png_get_PLTE(png, info, &palette, &entries) != 0)
    for (int i = 0; i < entries; ++i)
      shot.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
  // The rows are read unconverted, and only this form has one byte per pixel, as the buffer
  // expects: 640 x 480 takes 307200 bytes.
  bool ok = shot.color_type == PNG_COLOR_TYPE_PALETTE && shot.bit_depth == 8;
  if (ok) {
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y) png_read_row(png, &shot.pixels[y * shot.width], nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return ok;
}
