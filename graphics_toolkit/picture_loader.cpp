// The picture file loader. A picture file is a plain sequence of chunks:
// 16-bit signed row Y, 16-bit size N, then N bytes of an image in the
// device's format, drawn at (0, Y) as soon as it is read.
//
// A file may be damaged or foreign, so every chunk is checked before it is
// drawn: its header must be whole, N must fit the buffer and the image's
// header and rows must lie within its N bytes. The first chunk that fails
// ends the picture; what came before it stays, and the fault is named for
// the program's line about it (picture_fault). A chunk that lies partly or
// wholly off the screen is sound: PutImage clips it, and the chunks after
// it follow.
#include "graphics_toolkit/picture_loader.h"

#include <cstdio>
#include <memory>
#include <string>

#include "graphics_toolkit/lehrgraf.h"
#include "platform/interface/data_files.h"
#include "platform/interface/graphics_device.h"
#include "platform/interface/image_format.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The chunk buffer belongs to one call; it goes on every way out of it.
struct ChunkBuffer {
  ChunkBuffer() { GRAFP_ = std::make_unique<std::uint8_t[]>(kPictureChunkMaxBytes); }
  ~ChunkBuffer() { GRAFP_.reset(); }
  ChunkBuffer(const ChunkBuffer&) = delete;
  ChunkBuffer& operator=(const ChunkBuffer&) = delete;
};

// The name is a bare file name, looked up in the working folder and then in
// the installation's data folders: one with a path separator, a parent
// reference or a NUL would reach elsewhere, so it is treated as a file that
// cannot be opened.
bool bare_name(const std::string& name) {
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
         name.find("..") == std::string::npos;
}

File open_picture(const std::string& NAME) {
  if (!bare_name(NAME)) return nullptr;
  return File(vpc::open_data_file(NAME + ".pic"));
}

// The warning sounds whatever the sound switch says, which stays as it was.
void warn_always() {
  struct SoundSwitch {
    bool saved = TON_;
    ~SoundSwitch() { TON_ = saved; }
  } restore;
  TON_ = true;
  WARNTON();
}

// The fault of a file that ends where it should not, or cannot be read.
std::string cut_short(std::FILE* file) {
  return std::ferror(file) ? "damaged, it cannot be read" : "damaged, it ends inside a chunk";
}

// Reads and draws one chunk; false at the end of the file or at the first
// chunk that is not whole and sound, whose fault it names in picture_fault.
bool draw_next_chunk(std::FILE* file) {
  std::uint8_t head[4];
  const std::size_t got = std::fread(head, 1, sizeof head, file);
  if (got != sizeof head) {
    if (got != 0 || std::ferror(file)) picture_fault = cut_short(file);
    return false;
  }
  const int y = static_cast<std::int16_t>(head[0] | (head[1] << 8));
  GRAFSIZE_ = static_cast<std::uint32_t>(head[2] | (head[3] << 8));
  if (GRAFSIZE_ > kPictureChunkMaxBytes) {
    picture_fault = "damaged, a chunk of " + std::to_string(GRAFSIZE_) + " bytes, more than " +
                    std::to_string(kPictureChunkMaxBytes);
    return false;
  }
  if (std::fread(GRAFP_.get(), 1, GRAFSIZE_, file) != GRAFSIZE_) {
    picture_fault = cut_short(file);
    return false;
  }
  const std::uint8_t* image = GRAFP_.get();
  if (!image_format::complete(image, GRAFSIZE_)) {
    picture_fault = "damaged, a chunk that is no image";
    return false;
  }
  PutImage(0, y, image, CopyPut);
  return true;
}

}  // namespace

void GRAFLOAD(std::string NAME) {
  const ChunkBuffer buffer;
  const File file = open_picture(NAME);
  picture_fault.clear();
  if (!file) {
    warn_always();
    CLS();
    BILDLADENNICHTMOEGLICH = true;
    return;
  }
  BILDLADENNICHTMOEGLICH = false;
  int chunks = 0;
  while (draw_next_chunk(file.get())) ++chunks;
  if (chunks == 0 && picture_fault.empty()) picture_fault = "empty";
}
