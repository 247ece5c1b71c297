// The language tables: every text of every language fits the box the screen
// has for it, measured in the font that shows it, and where the German text
// is padded to its box (a menu's lines, a help text's lines) every other
// language fills the same number of characters.
#include "application/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics_toolkit/button_picture.h"
#include "platform/graphics_device.h"
#include "platform/image_format.h"
#include "tests/support/test_machine.h"
#include "tests/support/text_boxes.h"

namespace {

int measured(const TextBox& box, std::string_view text) {
  SetTextStyle(box.font, HorizDir, box.size);
  const int width = TextWidth(cp437(text));
  SetTextStyle(DefaultFont, HorizDir, 1);
  return width;
}

class TextBoxTest : public ::testing::TestWithParam<TextBox> {};

TEST_P(TextBoxTest, EveryLanguageFitsWhereTheGermanTextStands) {
  const TextBox& box = GetParam();
  TestMachine tm;
  const Lines german = box.lines(kGermanTexts);
  for (const Texts* language : languages()) {
    const Lines lines = box.lines(*language);
    ASSERT_EQ(lines.size(), german.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(std::string(language->code) + " line " + std::to_string(i) + ": '" +
                   std::string(lines[i]) + "'");
      EXPECT_LE(measured(box, lines[i]), box.space);
      if (box.padded) {
        EXPECT_EQ(cp437(lines[i]).size(), cp437(german[i]).size());
      }
      // Every character has its place in code page 437.
      EXPECT_EQ(cp437(lines[i]).find('?'), std::string::npos);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllTexts, TextBoxTest, ::testing::ValuesIn(text_boxes()),
                         [](const ::testing::TestParamInfo<TextBox>& info) {
                           return std::string(info.param.name);
                         });

// Characters [from, to) of a line that a field or a picture covers.
bool blank(std::string_view line, std::size_t from, std::size_t to) {
  return line.substr(from, to - from).find_first_not_of(' ') == std::string_view::npos;
}

TEST(Texts, FieldsAndListingColumnsKeepTheirPlaces) {
  for (const Texts* language : languages()) {
    SCOPED_TRACE(language->code);
    // The time at x = 345 to 401 in the line from x = 284; the days at
    // x = 50 to 82 in the line from x = 4.
    EXPECT_TRUE(blank(language->clock_line, 7, 15));
    EXPECT_TRUE(blank(language->time_step_line, 5, 10));
    // The listings' headings: the name after two blanks, the rest at its
    // column, as in the German heading.
    for (std::string_view heading : {language->coordinates[1], language->display[1]}) {
      EXPECT_EQ(heading.substr(0, 2), "  ");
      EXPECT_NE(heading[2], ' ');
    }
    EXPECT_EQ(language->coordinates[1][32], '3');
    EXPECT_EQ(language->display[1].substr(48, 4), "i=0 ");
    EXPECT_EQ(language->display[2].substr(48, 4), "i=1 ");
    // Programm-Info keeps its blank lines.
    for (int i : {0, 13, 16}) EXPECT_TRUE(blank(language->program_info[i], 0, 75)) << i;
  }
}

TEST(Texts, KeyButtonsHaveOneSize) {
  for (const Texts* language : languages()) {
    EXPECT_EQ(image_format::width(language->key_button), image_format::width(pictures::BALK1));
    EXPECT_EQ(image_format::height(language->key_button), image_format::height(pictures::BALK1));
  }
}

TEST(Texts, LanguagesAreFoundByTheirCode) {
  EXPECT_EQ(languages().front(), &kGermanTexts);
  EXPECT_EQ(find_language("de"), &kGermanTexts);
  EXPECT_EQ(find_language("en"), &kEnglishTexts);
  EXPECT_EQ(find_language("fr"), nullptr);
  EXPECT_EQ(find_language(""), nullptr);
  EXPECT_EQ(&texts(), &kGermanTexts) << "German until the start hands over another language";
}

}  // namespace
