// Every text of a language table with the box the screen has for it: the
// font that shows it and the room along it. Shared by the test that measures
// each language against its boxes and the one that looks for German words on
// the screens of another language.
#pragma once

#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "application/texts.h"

using Lines = std::vector<std::string_view>;

struct TextBox {
  const char* name;
  Lines (*lines)(const Texts&);
  int font;
  int size;
  // Room along the text, in pixels, from where the text starts to the
  // nearest frame, edge or picture.
  int space;
  // Every line as long as the German one: a menu's lines, whose first item
  // sets the list's width, and lines whose blanks hold a field or a picture.
  bool padded;
};

std::span<const TextBox> text_boxes();

// All texts of a language, box after box.
Lines all_texts(const Texts& language);

inline void PrintTo(const TextBox& box, std::ostream* os) {
  *os << box.name;
}
