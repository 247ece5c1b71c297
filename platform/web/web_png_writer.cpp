// PLATFORM: browser. Shots without libpng, which the browser build lacks:
// the picture is stored in uncompressed deflate blocks, which every PNG
// reader accepts.
// LIMITATIONS: the file lands in the page's memory file system.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/graphics_device.h"
#include "platform/png_writer.h"

namespace vpc {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The largest stored deflate block.
constexpr std::size_t kBlockBytes = 65535;

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::uint32_t adler32(const Bytes& data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void put_u32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(Bytes& out, const char* type, const Bytes& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put_u32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks; `raw` is never empty here.
Bytes stored_zlib(const Bytes& raw) {
  Bytes z = {0x78, 0x01};
  for (std::size_t at = 0; at < raw.size(); at += kBlockBytes) {
    const std::size_t n = std::min(kBlockBytes, raw.size() - at);
    const auto length = static_cast<std::uint16_t>(n);
    const auto complement = static_cast<std::uint16_t>(~length);
    z.insert(z.end(),
             {static_cast<std::uint8_t>(at + n == raw.size() ? 1 : 0),
              static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
              static_cast<std::uint8_t>(complement), static_cast<std::uint8_t>(complement >> 8)});
    const auto first = raw.begin() + static_cast<std::ptrdiff_t>(at);
    z.insert(z.end(), first, first + static_cast<std::ptrdiff_t>(n));
  }
  put_u32(z, adler32(raw));
  return z;
}

}  // namespace

bool encode_indexed_png(const std::uint8_t* pixels, int width, int height,
                        std::span<const Rgb> colours, std::vector<std::uint8_t>& png,
                        std::string& /*error*/) {
  Bytes header;
  put_u32(header, static_cast<std::uint32_t>(width));
  put_u32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices
  Bytes palette;
  for (const Rgb& c : colours) palette.insert(palette.end(), {c.r, c.g, c.b});
  // Each row: filter type 0, then its colour numbers.
  Bytes raw;
  raw.reserve(static_cast<std::size_t>(width + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * width;
    raw.push_back(0);
    raw.insert(raw.end(), row, row + width);
  }
  png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  put_chunk(png, "IHDR", header);
  put_chunk(png, "PLTE", palette);
  put_chunk(png, "IDAT", stored_zlib(raw));
  put_chunk(png, "IEND", {});
  return true;
}

}  // namespace vpc
