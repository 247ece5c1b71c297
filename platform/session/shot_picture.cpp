/*
 * Turns the visible page into a shot's pixels, size and palette, and wraps them as a file to save.
 * The pixels are borrowed from the page or from static buffers, never owned by the result, so a
 * caller uses them up before the next shot.
 */
#include "platform/session/shot_picture.h"

#include <utility>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/pixels/worksheet.h"

namespace vpc {

Saved saved_kind(ShotKind kind) {
  return kind == ShotKind::Worksheet ? Saved::Worksheet : Saved::Screenshot;
}

ShotPicture shot_picture(ShotKind kind) {
  // The page itself where the pointer is not in the shot, without a copy of it.
  static Picture picture;
  static std::vector<std::uint8_t> sheet;
  const bool pointer = kind == ShotKind::WithPointer && pointer_visible();
  if (pointer) compose_visible(picture, true);
  // With the pointer hidden, a WithPointer shot falls back to the plain page.
  const Picture& shown = pointer ? picture : visible_page();
  if (kind != ShotKind::Worksheet) return {kScreenWidth, kScreenHeight, kPalette, &shown[0][0]};
  make_worksheet(shown, sheet);
  return {kWorksheetWidth, kWorksheetHeight, kPrintPalette, sheet.data()};
}

HostFile shot_file(ShotKind kind, std::string stem) {
  const ShotPicture picture = shot_picture(kind);
  HostFile file;
  file.what = saved_kind(kind);
  file.stem = std::move(stem);
  file.extension = ".png";
  file.width = picture.width;
  file.height = picture.height;
  file.palette = picture.palette;
  file.pixels = picture.pixels;
  return file;
}

}  // namespace vpc
