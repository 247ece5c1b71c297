// The language tables: every text of every language fits the box the screen
// has for it, measured in the font that shows it, and where the German text
// is padded to its box (a menu's lines, a help text's lines) every other
// language fills the same number of characters. The glossary's terms stand
// in the texts of their language.
#include "application/texts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics_toolkit/button_picture.h"
#include "platform/interface/graphics_device.h"
#include "platform/interface/image_format.h"
#include "platform/session/host_texts.h"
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
    // The go-to dialogue's cells: seven for years, ten for a date, from
    // column 5.
    EXPECT_TRUE(blank(language->go_to_line, 5, 12));
    EXPECT_EQ(language->go_to_date_line.find_last_not_of(' '),
              language->go_to_date_line.size() - 1);
    EXPECT_LE(language->go_to_date_line.size(), 4u);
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
  // A run's start hands over its language, German unless it names another
  // (a run before this one may have left English).
  const TestMachine tm;
  EXPECT_EQ(&texts(), &kGermanTexts);
}

std::string read_source(const std::string& name) {
  std::ifstream in(std::string(ORBISDUO_SOURCE_DIR) + "/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Lower case, every run of blanks and line ends one blank, none at the ends.
std::string normalised(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Everything a language shows: its table, the host's texts and the page,
// whose English stands beside its German.
std::string shown_texts(const Texts& language) {
  std::string all;
  for (std::string_view text : all_texts(language)) all.append(text).append(" ");
  const vpc::HostTexts& host = vpc::host_texts_for(language.code);
  for (std::string_view text : {host.speed, host.screenshot, host.worksheet, host.saved})
    all.append(text).append(" ");
  return normalised(all + read_source("platform/web/shell.html"));
}

std::vector<std::string> split(const std::string& cell, const std::string& by) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = cell.find(by, start);
    parts.push_back(cell.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + by.size();
  }
}

TEST(Glossary, EveryTermShowsInItsLanguage) {
  const std::string german = shown_texts(kGermanTexts);
  const std::string english = shown_texts(kEnglishTexts);
  std::istringstream glossary(read_source("docs/glossary.md"));
  int rows = 0;
  bool in_table = false;
  for (std::string line; std::getline(glossary, line);) {
    if (line.rfind("|", 0) != 0) {
      if (in_table) break;  // the first table only
      continue;
    }
    in_table = true;
    const std::vector<std::string> cells = split(line.substr(1), "|");
    ASSERT_GE(cells.size(), 3u) << line;
    const std::string de = normalised(cells[0]);
    const std::string en = normalised(cells[1]);
    if (de.rfind("german", 0) == 0 || de.rfind("---", 0) == 0) continue;
    ++rows;
    for (const std::string& term : split(de, " / "))
      EXPECT_NE(german.find(normalised(term)), std::string::npos) << "German: " << term;
    for (const std::string& term : split(en, " / "))
      EXPECT_NE(english.find(normalised(term)), std::string::npos) << "English: " << term;
  }
  EXPECT_GT(rows, 0) << "the glossary has its table";
}

}  // namespace
