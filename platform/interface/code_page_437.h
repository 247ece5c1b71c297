// The program's texts stand in the source as UTF-8; the screen font and the
// key codes are code page 437. This is the one place that converts.
#pragma once

#include <string>
#include <string_view>

// UTF-8 to code page 437; a character the code page lacks becomes '?'.
std::string cp437(std::string_view utf8);

// One code page 437 byte as UTF-8 (for messages and tests).
std::string utf8_from_cp437(unsigned char byte);

// `text` as well-formed UTF-8: each byte that is not part of a well-formed
// character becomes U+FFFD (a path in the window's title).
std::string valid_utf8(std::string_view text);

// The code page 437 byte of one Unicode code point, or -1 if it has none.
int cp437_from_code_point(char32_t code_point);
