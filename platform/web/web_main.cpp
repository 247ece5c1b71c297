// PLATFORM: browser. The program entry of the web build: the virtual PC on
// the web back end. There is no command line; the page's address gives the
// language (?lang=en) and the real system's date (?date=YYYY-MM-DD or
// ?date=today), both read by the page's rules, and the picture file lies in
// the page's own file system, embedded at build time.
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string_view>

#include "application/calendar_dates.h"
#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/texts.h"
#include "platform/host_texts.h"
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

// The date the page's address gives, as it stands; the program checks it.
EM_JS(void, web_date, (char* date, int size), {
  stringToUTF8(pageDate(location.search), date, size);
});
// clang-format on

}  // namespace

int main() {
  char code[4] = {};
  web_language(code, sizeof code);
  const Texts* found = find_language(code);
  const Texts& language = found != nullptr ? *found : kGermanTexts;
  use_language(language);
  vpc::use_host_language(language.code);

  const std::unique_ptr<vpc::Backend> backend = vpc::make_web_backend();
  vpc::Run run(*backend);
  vpc::set_table_maker(&last_run_table);
  char date[32] = {};
  web_date(date, sizeof date);
  if (std::string_view(date) == "today") {
    start_at_date(backend->today());
  } else if (const std::optional<CalendarDate> given = parse_iso_date(date);
             given && is_sky_date(*given)) {
    start_at_date(*given);
  }
  run.execute(ORBISDUO);
  // Shows the last picture and ends the page's program.
  backend->end_program(0);
}
