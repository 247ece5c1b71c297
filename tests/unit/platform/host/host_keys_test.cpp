// The one key route itself: the same host key under the window's rules and
// the page's, where the browser keeps its own keys.
#include <gtest/gtest.h>

#include "platform/host/backend.h"
#include "tests/support/key_routes.h"

namespace vpc {
namespace {

// Builds host keys by hand and checks where route_key sends them: to an action, to a key press, to
// the host, or to be swallowed. The table runs under both rule sets, kWindowKeys and kPageKeys,
// with an expected Routed for each. A named key carries its name; a letter key carries an empty
// name and its character.
HostKey key(std::string_view name, bool ctrl = false, bool alt = false, bool shift = false) {
  HostKey k;
  k.name = name;
  k.ctrl = ctrl;
  k.alt = alt;
  k.left_alt = alt;
  k.shift = shift;
  return k;
}

HostKey letter(char c, bool ctrl, bool alt) {
  HostKey k = key("", ctrl, alt);
  k.letter = c;
  return k;
}

TEST(HostKeys, TheWindowAndThePageShareOneRouteButThePageLeavesTheBrowsersKeysAlone) {
  struct Case {
    const char* what;
    HostKey key;
    Routed window;
    Routed page;
  };
  using A = HostAction;
  const Routed host{KeyRoute::Host};
  // A press row gives the character and then the key code: Ctrl+N is character 14, N being the
  // 14th letter, while F10 and Alt+X have character 0 and are told apart by 68 and 45.
  const Case cases[] = {
      {"Ctrl+F11",
       key("F11", true),
       {KeyRoute::Action, 0, 0, A::SlowerSpeed},
       {KeyRoute::Action, 0, 0, A::SlowerSpeed}},
      {"Ctrl+F12",
       key("F12", true),
       {KeyRoute::Action, 0, 0, A::FasterSpeed},
       {KeyRoute::Action, 0, 0, A::FasterSpeed}},
      {"Alt+Enter",
       key("Enter", false, true),
       {KeyRoute::Action, 0, 0, A::ToggleFullScreen},
       {KeyRoute::Action, 0, 0, A::ToggleFullScreen}},
      {"F11", key("F11"), {KeyRoute::Action, 0, 0, A::ToggleFullScreen}, host},
      {"F12", key("F12"), {KeyRoute::Action, 0, 0, A::Screenshot}, host},
      {"Shift+F12", key("F12", false, false, true), {KeyRoute::Action, 0, 0, A::Worksheet}, host},
      {"Alt+F12", key("F12", false, true), {KeyRoute::Action, 0, 0, A::Table}, host},
      {"F10", key("F10"), {KeyRoute::Press, 0, 68}, {KeyRoute::Press, 0, 68}},
      {"Ctrl+N", letter('N', true, false), {KeyRoute::Press, 14, 0}, {KeyRoute::Press, 14, 0}},
      {"Alt+X", letter('X', false, true), {KeyRoute::Press, 0, 45}, {KeyRoute::Press, 0, 45}},
      {"Ctrl with no letter", letter(0, true, false), {KeyRoute::Swallow}, host},
      {"Alt with no letter", letter(0, false, true), {KeyRoute::Swallow}, host},
      {"no key of the PC's", key("Shift"), host, host},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      SCOPED_TRACE("window");
      expect_routed(route_key(c.key, kWindowKeys), c.window);
    }
    {
      SCOPED_TRACE("page");
      expect_routed(route_key(c.key, kPageKeys), c.page);
    }
  }
}

TEST(HostKeys, TheSystemsOwnModifierLeavesEveryKeyToTheHost) {
  // Taken by value, so that meta can be set on the copy. In the table above, Ctrl+F12 and
  // Alt+Enter are actions on the page too; meta alone must turn them over to the host.
  for (HostKey k : {key("F12", true), key("Enter", false, true), letter('R', true, false)}) {
    k.meta = true;
    EXPECT_EQ(route_key(k, kPageKeys).route, KeyRoute::Host);
  }
}

}  // namespace
}  // namespace vpc
