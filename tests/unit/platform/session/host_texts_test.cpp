// What the virtual PC says itself follows the program's language, and the
// names of F12's and Shift+F12's pictures pair a shot with the worksheet
// picture taken together with it.
#include "platform/session/host_texts.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/machine/speed.h"
#include "platform/session/shot_names.h"

namespace {

// The language for the length of a test.
class HostLanguage {
 public:
  explicit HostLanguage(const char* code) { vpc::use_host_language(code); }
  ~HostLanguage() { vpc::use_host_language("de"); }
  HostLanguage(const HostLanguage&) = delete;
  HostLanguage& operator=(const HostLanguage&) = delete;
};

TEST(HostTexts, SpeakTheProgramsLanguage) {
  struct Case {
    const char* code;
    const char* title;
    const char* label;
    const char* saved;
    const char* not_saved;
  };
  for (const Case& c :
       {Case{"de", "orbisduo - Tempo 50 %", "Tempo max", "Arbeitsblatt gespeichert unter /a/b.png",
             "Bildschirmfoto in /a nicht gespeichert: full - einen anderen Ordner mit "
             "--shot-dir wählen oder als Bilder-Ordner des Desktops einstellen"},
        Case{"en", "orbisduo - Speed 50 %", "Speed max", "worksheet saved as /a/b.png",
             "screenshot not saved in /a: full - choose another folder with --shot-dir, or "
             "set one as the desktop's pictures folder"},
        // Any other code is German, as the program's texts are.
        Case{"fr", "orbisduo - Tempo 50 %", "Tempo max", "Arbeitsblatt gespeichert unter /a/b.png",
             "Bildschirmfoto in /a nicht gespeichert: full - einen anderen Ordner mit "
             "--shot-dir wählen oder als Bilder-Ordner des Desktops einstellen"}}) {
    SCOPED_TRACE(c.code);
    const HostLanguage language(c.code);
    EXPECT_EQ(vpc::speed_title(50), c.title);
    EXPECT_EQ(vpc::speed_title(100), "orbisduo");
    EXPECT_EQ(vpc::speed_label(vpc::kMaxSpeed), c.label);
    EXPECT_EQ(vpc::saved_line(vpc::Saved::Worksheet, "/a/b.png"), c.saved);
    EXPECT_EQ(vpc::not_saved_line(vpc::Saved::Screenshot, "/a", "full"), c.not_saved);
  }
}

TEST(ShotNames, AShotAndAWorksheetPictureTakenTogetherShareTheirTime) {
  const HostLanguage language("en");
  const std::time_t t = 1'800'000'000;
  using Kind = vpc::Saved;
  vpc::ShotNames names;
  const std::string shot = names.stem(Kind::Screenshot, t);
  EXPECT_TRUE(std::regex_match(shot, std::regex("orbisduo-[0-9]{8}-[0-9]{6}"))) << shot;
  // A worksheet picture seconds later: the shot's time.
  EXPECT_EQ(names.stem(Kind::Worksheet, t + 3), shot + "-worksheet");
  // A second shot starts a new pair, and its worksheet picture joins it.
  const std::string second = names.stem(Kind::Screenshot, t + 4);
  EXPECT_NE(second, shot);
  EXPECT_EQ(names.stem(Kind::Worksheet, t + 4 + vpc::ShotNames::kPairSeconds),
            second + "-worksheet");
  // Too long after it, a picture has a time of its own.
  const std::string late = names.stem(Kind::Screenshot, t + 30);
  EXPECT_NE(names.stem(Kind::Worksheet, t + 30 + vpc::ShotNames::kPairSeconds + 1),
            late + "-worksheet");
}

TEST(ShotNames, AWorksheetPicturesNameIsInTheProgramsLanguage) {
  const HostLanguage language("de");
  vpc::ShotNames names;
  const std::string stem = names.stem(vpc::Saved::Worksheet, 1'800'000'000);
  EXPECT_EQ(stem.substr(stem.size() - 13), "-arbeitsblatt");
}

// A user's name or word in a message: printable characters as they are,
// UTF-8 included; control bytes, C1 controls and bytes of no character
// written out, a NUL among them, so that nothing acts on the terminal and
// nothing is cut short.
TEST(HostTexts, ShowTheUsersTextsWithControlBytesWrittenOut) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"Übung 3/Venus.png", "Übung 3/Venus.png"},
      {"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\there\r\n\x7f", "tab\\x09here\\x0D\\x0A\\x7F"},
      {"csi \xc2\x9b"
       "2J",
       "csi \\xC2\\x9B2J"},
      {"nbsp \xc2\xa0", "nbsp \xc2\xa0"},
      {"bad \xff\xc3 cut \xe2\x82", "bad \\xFF\\xC3 cut \\xE2\\x82"},
      {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \\xC0\\xAF \\xE0\\x80\\xAF"},
      {"euro \xe2\x82\xac, emoji \xf0\x9f\x8c\x8d", "euro \xe2\x82\xac, emoji \xf0\x9f\x8c\x8d"},
  };
  for (const auto& c : cases) EXPECT_EQ(vpc::shown(c.text), c.shown);
}

}  // namespace
