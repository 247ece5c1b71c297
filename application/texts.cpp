// The list of languages and the one in use.
#include "application/texts.h"

#include "graphics_toolkit/lehrgraf.h"
#include "mouse_toolkit/mouse_menus.h"
#include "platform/interface/code_page_437.h"

namespace {

constexpr std::array<const Texts*, 2> kLanguages = {&kGermanTexts, &kEnglishTexts};

// Starts at a table and is moved only by use_language, which takes a reference, so texts() can
// dereference it unchecked.
const Texts* in_use = &kGermanTexts;

}  // namespace

std::span<const Texts* const> languages() {
  return kLanguages;
}

const Texts* find_language(std::string_view code) {
  for (const Texts* language : kLanguages)
    if (language->code == code) return language;
  return nullptr;
}

const Texts& texts() {
  return *in_use;
}

void use_language(const Texts& language) {
  // Keeps the address and copies nothing, so the table handed over must outlive every later use of
  // texts().
  in_use = &language;
}

void hand_texts_to_toolkits() {
  for (std::size_t i = 0; i < in_use->quit_menu.size(); ++i)
    quit_menu_texts[i] = cp437(in_use->quit_menu[i]);
  BALK1P = in_use->key_button;
}
