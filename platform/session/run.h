// One run of the program on the virtual PC, the one way to start and stop
// it: everything a run takes is in its options, and the run opens its
// outputs at the start and closes them at the end. The program entries
// (entry/), every test fixture, the fuzzer, the world picture's generator
// and the benches start the virtual PC this one way, so no run inherits
// anything of the one before.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/host/backend.h"
#include "platform/interface/console.h"
#include "platform/session/script.h"
#include "platform/session/shot_picture.h"
#include "platform/session/table_file.h"

namespace vpc {

// The program a run runs, as its entry names it.
struct Program {
  // The program's state, and its toolkits', as a fresh start leaves it, in
  // the language with the code given, starting at the real system's date
  // given (none: the program's own start) with its planets as they come
  // (empty: the program's own); first of all in every run.
  void (*reset)(std::string_view language, std::optional<CalendarDate> date,
                std::string_view planets) = nullptr;
  // The program itself; none where a test drives it call by call.
  void (*main)() = nullptr;
  // The last run's table, which the host's action saves.
  TableMaker table = nullptr;
};

// Everything a run takes.
struct RunOptions {
  // The program, its language (the code of --lang, and of the virtual PC's
  // own texts), the real system's date it starts at (none: the program's
  // own start) and its planets as they come (--planets; empty: the
  // program's own), which the program checks.
  Program program;
  std::string language = "de";
  std::optional<CalendarDate> start;
  std::string planets;

  // The input script (its file's name for the lines that name its lines),
  // and whether it alone gives the input (headless): then the program ends
  // (code 3) when it waits for a key after the script is done, or runs on
  // too long.
  Script script;
  std::string script_path;
  bool bounded_by_script = false;

  // The machine: a mouse driver present, the speaker heard on the host, the
  // speed (percent, or kMaxSpeed).
  bool mouse = true;
  bool mute = false;
  int speed = 100;

  // The outputs: the sound log and the table (empty: none), opened at the
  // start and closed at the end; the folder the host's actions save in
  // (empty: the user's pictures folder); how the script's shots are written
  // (none in a build that writes no PNG files, the page's).
  std::string sound_log;
  std::string table;
  std::string shot_dir;
  void (*write_shot)(const std::string& path, ShotKind kind) = nullptr;
};

// Every output of a run checked by the rule of every output
// (platform/session/file_output.h) before anything starts (and before the
// window opens): the sound log and the table where they may go, neither the
// same file as the other or as an input noted, and no shot of the script
// the same file as either or as an input. The exit code of the refusal after
// its line, 0 when there is none. A shot onto a file that cannot take it is
// refused when it is due, as any failed shot.
int refuse_outputs(const RunOptions& options);

class Run {
 public:
  // Opens the outputs together, so that a start refused at any of them
  // changes no file (platform/session/file_output.h: Opening); a refusal is
  // its line on standard error, and the run does not start.
  // Else the program's state reset, and the machine switched on with fresh
  // hardware and the pacer at the speed given on `backend` (which outlives
  // the run).
  explicit Run(Backend& backend, RunOptions options = {});
  // Ends the run where execute has not: the machine switched off, the
  // outputs closed.
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // The program run to its end, then the machine switched off and the
  // outputs closed; once. The exit code: that of a refused start; 0 when the
  // program returns, else the code it ended with (Backend::end_program, an
  // ending signal), 1 after an internal error (said on standard error); 4
  // in place of 0 or 3 where a shot, the sound log or the table was not
  // written completely.
  int execute();

 private:
  // The machine switched off and the outputs closed, once.
  void end();

  Program program_;
  int refused_ = 0;
  bool running_ = false;
  std::FILE* sound_log_ = nullptr;
};

}  // namespace vpc
