// The number entry field: a row of red character cells holding one real.
#pragma once

#include <string>
#include <string_view>

#include "graphics_toolkit/world_coordinates.h"

REAL MZAHLTEXTEINGABE(int XPOS, int YPOS, REAL X, int AS, int NS, std::string COMM);
REAL MZAHLEINGABE(int XPOS, int YPOS, REAL X, int AS, int NS);

// The decimal-to-real conversion of the field: optional sign, digits with an
// optional point, optional exponent with E or e, the whole text used. Returns
// 0 on success with `value` set, else the 1-based position of the offending
// character (an empty text fails at 1) with `value` 0.
int convert_decimal(std::string_view text, REAL& value);
