// PLATFORM: browser. The program entry of the web build: the virtual PC on
// the web back end. There is no command line; the page's address gives the
// language (?lang=en, read by the page's rule), and the picture file lies in
// the page's own file system, embedded at build time.
#include <emscripten.h>

#include <memory>

#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/texts.h"
#include "platform/machine.h"
#include "platform/table_output.h"
#include "platform/web/web_backend.h"

namespace {

// The language the page chose from its address ("de" or "en"), by the
// page's own rule, which its labels follow too.
// clang-format off
EM_JS(void, web_language, (char* code, int size), {
  stringToUTF8(pageLanguage(location.search), code, size);
});
// clang-format on

}  // namespace

int main() {
  char code[4] = {};
  web_language(code, sizeof code);
  const Texts* language = find_language(code);
  use_language(language != nullptr ? *language : kGermanTexts);

  vpc::reset_machine();
  vpc::set_table_maker(&last_run_table);
  const std::unique_ptr<vpc::Backend> backend = vpc::make_web_backend();
  vpc::attach_backend(backend.get());
  ORBISDUO();
  vpc::speaker_off();
  backend->end_program(0);
}
