// The number entry field: a row of red character cells holding one real.
#pragma once

#include <optional>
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

// A field of `cells` cells at (x, y), starting with `start`, for a text of
// the number field's characters that is no number (a date): the same keys,
// the cursor first on cell 1. Enter, Ctrl+N or a click give the text without
// its blanks, shown in the field on the background; Escape gives none.
// `at_first_key`, where given, is called as the first key or click arrives,
// before the field takes it (to take away a notice shown beside the field).
std::optional<std::string> text_field_entry(int x, int y, std::string_view start, int cells,
                                            void (*at_first_key)() = nullptr);
