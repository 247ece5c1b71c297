// The PC's key table: what has no key, and typed text as key presses (the
// rule the window and the browser share). The names' codes are checked with
// the script language.
#include "platform/interface/pc_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(KeyNames, WithoutAKeyAreRefused) {
  for (const char* name :
       {"", "F11", "F0", "Ctrl+1", "Alt+", "Alt+Ä", "Ctrl+AB", "€", "\x01", "\xC3", "Enter2"})
    EXPECT_FALSE(keys::from_name(name)) << name;
}

TEST(TypedText, BecomesCodePage437CharactersAndNeverAControlCode) {
  struct TextCase {
    std::string text;
    std::vector<int> bytes;
  };
  const TextCase cases[] = {
      {"a", {97}},       {" ", {32}},
      {"?", {63}},       {"äöüÄÖÜß", {132, 148, 129, 142, 153, 154, 225}},
      {"a€b", {97, 98}}, {"\xff", {}},
      {"\xc3", {}},      {"☺", {}},
      {"\r\x1b\t", {}},  {"x\x7fy", {120, 127, 121}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<int> bytes;
    for (const vpc::KeyPress& p : keys::from_text(c.text)) {
      EXPECT_EQ(p.scan, 0);
      bytes.push_back(p.ch);
    }
    EXPECT_EQ(bytes, c.bytes);
  }
}

}  // namespace
