/*
 * Builds file stems from a local-time stamp that is kept between calls, so that different kinds
 * saved close together share it.
 */
#include "platform/session/shot_names.h"

#include "platform/session/host_texts.h"

namespace vpc {

std::string ShotNames::stem(Saved what, std::time_t now) {
  bool& taken = taken_[static_cast<std::size_t>(what)];
  // Exactly 10 seconds after the first still pairs; 11 does not.
  if (stamp_.empty() || taken || now < at_ || now - at_ > kPairSeconds) {
    char stamp[32] = "";
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    stamp_ = stamp;
    at_ = now;
    taken_ = {};
  }
  taken = true;
  return "orbisduo-" + stamp_ +
         (what == Saved::Worksheet ? std::string(host_texts().worksheet_suffix) : "");
}

}  // namespace vpc
