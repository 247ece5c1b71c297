// The host's calendar and wall clock: the date today in the host's local
// time zone, which the back ends of a real host keep as their date and the
// program entry hands to the headless back end; and the time now, which the
// names of saved files carry.
#include <ctime>

#include "platform/host/backend.h"

namespace vpc {

CalendarDate Backend::host_today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // A host without a clock or a time zone still has a date: the first of
  // the century the program's orbits are counted from.
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr)
    return CalendarDate{2000, 1, 1};
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::time_t Backend::host_time() {
  return std::time(nullptr);
}

}  // namespace vpc
