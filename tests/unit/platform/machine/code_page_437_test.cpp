// Texts for the desktop as well-formed UTF-8, whatever bytes a path holds.
#include "platform/interface/code_page_437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// `n` replacement characters.
std::string replaced(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "\xEF\xBF\xBD";
  return text;
}

TEST(ValidUtf8, KeepsWellFormedTextAndReplacesEachStrayByte) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"orbisduo: screenshot /home/a/Bilder/x.png", "orbisduo: screenshot /home/a/Bilder/x.png"},
      {"Übung ß ☉ 🪐 \xEF\xBF\xBD", "Übung ß ☉ 🪐 \xEF\xBF\xBD"},
      {"shots-\xff/x", "shots-" + replaced(1) + "/x"},
      // Latin-1, as an older system may have named the folder.
      {"Sch\xfcler", "Sch" + replaced(1) + "ler"},
      // A character cut short, at the end and before an ASCII byte.
      {"a\xC3", "a" + replaced(1)},
      {"\xE2\x98x", replaced(2) + "x"},
      // A longer form than needed (a hidden NUL and slash), a surrogate, a
      // code point beyond U+10FFFF.
      {"\xC0\x80\xC0\xAF", replaced(4)},
      {"\xED\xA0\x80", replaced(3)},
      {"\xF4\x90\x80\x80", replaced(4)},
  };
  for (const auto& c : cases) EXPECT_EQ(valid_utf8(c.in), c.out) << c.in;
}

}  // namespace
