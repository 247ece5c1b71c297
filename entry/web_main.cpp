// PLATFORM: browser. The program entry of the web build: the program's
// shared start (entry/program_start.h) on the web back end. There is no command
// line; the page's address gives the language (?lang=en), the real
// system's date (?date=YYYY-MM-DD or ?date=today) and its planets
// (?planets=mercury,jupiter), all read by the page's rules, and the picture file lies in the page's
// own file system, embedded at build time.
#include <emscripten.h>

#include <memory>
#include <string>
#include <utility>

#include "application/texts.h"
#include "entry/program_start.h"
#include "platform/web/web_backend.h"

namespace {

// The language the page chose from its address ("de" or "en"), by the
// page's own rule, which its labels follow too.
// clang-format off
EM_JS(void, web_language, (char* code, int size), {
  stringToUTF8(pageLanguage(location.search), code, size);
});

// The date the page's address gives, as it stands; the program checks it.
EM_JS(void, web_date, (char* date, int size), {
  stringToUTF8(pageDate(location.search), date, size);
});

// The page says that its address gave a date the program does not take.
EM_JS(void, web_date_refused, (const char* date), {
  showDateRefused(UTF8ToString(date));
});

// The planets the page's address gives, as they stand, and the page's word
// that the program does not take them.
EM_JS(void, web_planets, (char* planets, int size), {
  stringToUTF8(pagePlanets(location.search), planets, size);
});
EM_JS(void, web_planets_refused, (const char* planets), {
  showPlanetsRefused(UTF8ToString(planets));
});
// clang-format on

}  // namespace

int main() {
  char code[4] = {};
  web_language(code, sizeof code);
  char date[32] = {};
  web_date(date, sizeof date);
  char planets[256] = {};
  web_planets(planets, sizeof planets);

  const std::unique_ptr<vpc::Backend> backend = vpc::make_web_backend();
  vpc::RunOptions run;
  run.program = orbisduo_program();
  // An unknown language is the program's own, German.
  run.language = find_language(code) != nullptr ? code : "de";
  // A bad date, or a date today beyond the range, is refused as the command
  // line refuses it, said on the page, and the program starts at its own.
  // "today" is the browser's date.
  std::string error;
  if (!parse_start_date(date, backend->today(), run.start, error)) web_date_refused(date);
  // Bad planets likewise: the program starts with its own.
  if (check_start_planets(planets, error))
    run.planets = planets;
  else
    web_planets_refused(planets);

  vpc::Run(*backend, std::move(run)).execute();
  // Shows the last picture and ends the page's program.
  backend->end_program(0);
}
