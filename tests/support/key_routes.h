// The one key route's results in the tests of the back ends' key
// translations: readable in failure messages, and checked alike.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "platform/host/backend.h"

namespace vpc {

inline std::ostream& operator<<(std::ostream& out, KeyRoute route) {
  const char* const names[] = {"Press", "Action", "Host", "Swallow"};
  return out << names[static_cast<int>(route)];
}

inline std::ostream& operator<<(std::ostream& out, HostAction action) {
  const char* const names[] = {"SlowerSpeed", "FasterSpeed", "Screenshot",
                               "Worksheet",   "Table",       "ToggleFullScreen"};
  return out << names[static_cast<int>(action)];
}

// What a key-down should give: the route, and its press or its action.
struct Routed {
  KeyRoute route;
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  HostAction action = HostAction::Screenshot;
};

inline void expect_routed(const KeyDown& down, const Routed& want) {
  EXPECT_EQ(down.route, want.route);
  if (want.route == KeyRoute::Action) {
    EXPECT_EQ(down.action, want.action);
  } else if (want.route == KeyRoute::Press) {
    EXPECT_EQ(down.press.ch, want.ch);
    EXPECT_EQ(down.press.scan, want.scan);
  }
}

}  // namespace vpc
