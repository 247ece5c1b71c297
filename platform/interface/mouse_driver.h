// The mouse driver of the virtual PC, reached through one request call in the
// manner of the PC's mouse interrupt: the function number in ax, arguments and
// results in bx, cx, dx, and the address of a pointer-shape block for
// function 9.
#pragma once

#include <cstdint>

struct MouseRegisters {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
  const std::uint16_t* es_dx = nullptr;
};

// Functions: 0 reset, 1 show, 2 hide, 3 read position and buttons, 4 set
// position, 7 horizontal range, 8 vertical range, 9 graphics pointer shape
// (bx, cx hot spot; es_dx 32 words: 16 screen-mask rows, 16 cursor-mask rows).
void mouse_interrupt(MouseRegisters& regs);
