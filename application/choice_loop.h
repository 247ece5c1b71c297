// The choice loop of the application's menus. A separator is an ordinary
// line to the menu toolkit, so a menu is opened again, with the chosen line
// highlighted, until a selectable line or no line (0) is chosen; no choice
// gives the menu's memory back the value it had before.
#pragma once

#include <cstdint>
#include <initializer_list>

// The selectable lines of a menu, a bit per line.
constexpr unsigned lines_of(std::initializer_list<int> numbers) {
  unsigned bits = 0;
  for (int n : numbers) bits |= 1U << n;
  return bits;
}

// `open(highlighted)` shows the menu and returns the chosen line. Returns the
// chosen line, 0 for none; `state` holds it, or its old value after none.
template <typename Open>
int choice_loop(std::int16_t& state, unsigned selectable, Open open) {
  const std::int16_t kept = state;
  const auto is_selectable = [selectable](int line) {
    return line == 0 || (line > 0 && line < 32 && ((selectable >> line) & 1U) != 0);
  };
  do {
    state = static_cast<std::int16_t>(open(state));
  } while (!is_selectable(state));
  const int line = state;
  if (line == 0) state = kept;
  return line;
}
