// The picture of a shot, the one way from the visible page to a saved
// picture, for the script's shots, the window's keys and the page's
// buttons.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/host/backend.h"
#include "platform/interface/screen.h"
#include "platform/pixels/present.h"

namespace vpc {

enum class ShotKind {
  Screen,       // the screen as it is, 640 x 480
  WithPointer,  // the same with the mouse pointer drawn in, where it shows
  Worksheet,    // the worksheet picture (platform/pixels/worksheet.h)
};

// A shot of that kind: a worksheet picture, or a screenshot.
Saved saved_kind(ShotKind kind);

// Its size, its palette and its colour numbers, row by row, valid until the
// next shot picture.
struct ShotPicture {
  int width = kScreenWidth;
  int height = kScreenHeight;
  std::span<const Rgb> palette;
  const std::uint8_t* pixels = nullptr;
};
ShotPicture shot_picture(ShotKind kind);

// A shot of that kind as a file to save under `stem`: its picture, as PNG.
HostFile shot_file(ShotKind kind, std::string stem);

}  // namespace vpc
