#include "entry/program_start.h"

#include <exception>
#include <iostream>

#include "application/measurements.h"
#include "application/orbisduo.h"
#include "platform/interface/table_output.h"
#include "platform/session/host_texts.h"

bool parse_start_date(std::string_view text, StartDate& start) {
  start = {};
  if (text.empty()) return true;
  if (text == "today") {
    start.today = true;
    return true;
  }
  start.date = parse_iso_date(text);
  return start.date && is_sky_date(*start.date);
}

int run_program(vpc::Backend& backend, vpc::RunOptions options, const Texts& language,
                const StartDate& start) {
  use_language(language);
  vpc::use_host_language(language.code);
  if (start.today) {
    start_at_date(backend.today());
  } else if (start.date) {
    start_at_date(*start.date);
  }
  vpc::Run run(backend, std::move(options));
  vpc::set_table_maker(&last_run_table);
  try {
    return run.execute(ORBISDUO);
  } catch (const std::exception& e) {
    std::cerr << "orbisduo: internal error: " << e.what() << "\n";
    return 1;
  }
}
