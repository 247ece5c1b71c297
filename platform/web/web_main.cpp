// PLATFORM: browser. The program entry of the web build: the virtual PC on
// the web back end. There is no command line; the page's address gives the
// language (?lang=en), and the picture file lies in the page's own file
// system, embedded at build time.
#include <emscripten.h>

#include <memory>

#include "application/orbisduo.h"
#include "application/texts.h"
#include "platform/machine.h"
#include "platform/web/web_backend.h"

namespace {

// The value of the address's lang parameter, empty without one.
// clang-format off
EM_JS(void, web_language, (char* code, int size), {
  stringToUTF8(new URLSearchParams(location.search).get("lang") || "", code, size);
});
// clang-format on

}  // namespace

int main() {
  char code[16] = {};
  web_language(code, sizeof code);
  const Texts* language = find_language(code);
  use_language(language != nullptr ? *language : kGermanTexts);

  vpc::reset_machine();
  const std::unique_ptr<vpc::Backend> backend = vpc::make_web_backend();
  vpc::attach_backend(backend.get());
  ORBISDUO();
  vpc::speaker_off();
  backend->end_program(0);
}
