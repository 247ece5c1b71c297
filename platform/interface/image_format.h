// The image format that GetImage writes, PutImage reads and picture files
// carry in their chunks, with the sizes every reader has to check against.
#pragma once

#include <cstddef>
#include <cstdint>

namespace image_format {

inline constexpr std::size_t kHeaderBytes = 4;
inline constexpr std::size_t kTrailerBytes = 2;
inline constexpr int kPlanes = 4;

constexpr std::size_t plane_bytes(int width) {
  return (static_cast<std::size_t>(width) + 7) / 8;
}

constexpr std::size_t row_bytes(int width) {
  return kPlanes * plane_bytes(width);
}

// Bytes of header and rows, without the trailer: what a reader needs.
constexpr std::size_t payload_bytes(int width, int height) {
  return kHeaderBytes + row_bytes(width) * static_cast<std::size_t>(height);
}

constexpr std::size_t total_bytes(int width, int height) {
  return payload_bytes(width, height) + kTrailerBytes;
}

inline int width(const std::uint8_t* image) {
  return (image[0] | (image[1] << 8)) + 1;
}
inline int height(const std::uint8_t* image) {
  return (image[2] | (image[3] << 8)) + 1;
}

// Colour number of pixel (x, y) of a complete image.
inline int pixel(const std::uint8_t* image, int x, int y) {
  const std::size_t plane = plane_bytes(width(image));
  const std::uint8_t* row = image + kHeaderBytes + row_bytes(width(image)) * y;
  const int shift = 7 - (x & 7);
  int colour = 0;
  for (int p = 0; p < kPlanes; ++p) colour = colour << 1 | ((row[p * plane + x / 8] >> shift) & 1);
  return colour;
}

// True when `available` bytes hold the whole header and all rows.
inline bool complete(const std::uint8_t* image, std::size_t available) {
  if (available < kHeaderBytes) return false;
  return payload_bytes(width(image), height(image)) <= available;
}

}  // namespace image_format
