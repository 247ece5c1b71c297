// The names of the files the window and the page save: orbisduo-
// YYYYMMDD-HHMMSS, local time, and the worksheet suffix for a worksheet
// picture (platform/session/host_texts.h). A screenshot, a worksheet
// picture and a table saved together (each within kPairSeconds of the
// first) share the first one's time, so that they pair by name; a second
// file of the same kind starts anew.
#pragma once

#include <array>
#include <ctime>
#include <string>

#include "platform/host/backend.h"

namespace vpc {

class ShotNames {
 public:
  static constexpr std::time_t kPairSeconds = 10;

  // The file name, without its extension, for `what` saved at `now`.
  std::string stem(Saved what, std::time_t now);

 private:
  std::string stamp_;
  std::time_t at_ = 0;
  std::array<bool, 3> taken_{};
};

}  // namespace vpc
