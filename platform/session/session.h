// The session: what drives the virtual PC for one run of the program and
// what it records, beyond the PC itself: the input script and where its
// replay stands, the sound log, the table, the shot folder and the names of
// what the host's actions save, and whether every output was written
// completely. It operates the machine (platform/machine/operator.h): the
// script's commands come in as host input at the machine's still points,
// the speaker's changes go into the sound log, and an ending signal ends the
// program at the next wait.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine/operator.h"
#include "platform/session/script.h"
#include "platform/session/shot_names.h"
#include "platform/session/shot_picture.h"
#include "platform/session/table_file.h"

namespace vpc {

struct Session final : Operator {
  // Written and flushed a line at a time; the run closes it. Set to nullptr
  // after the first write that fails.
  std::FILE* sound_log = nullptr;
  std::string sound_log_name;
  TableFile table;
  TableMaker table_maker = nullptr;
  // A shot, the sound log or the table could not be written completely.
  bool output_incomplete = false;

  Script script;
  std::int64_t script_time_us = 0;
  // Where the window's screenshot key saves (empty: the user's pictures folder).
  std::string shot_dir;
  // The names of what the host's actions save in this run.
  ShotNames shot_names;
  // Writes the script's shots (platform/session/shots.h), in a build that
  // writes PNG files, which the page's does not (it runs no script).
  void (*write_shot)(const std::string& path, ShotKind kind) = nullptr;
  // Headless: input comes from the script alone, so the program ends (code
  // 3) when it waits for a key after the script is done, or runs on too long.
  bool bounded_by_script = false;

  void carry_out_due_input() override;
  std::optional<std::int64_t> next_input_us() const override;
  void no_input_planned() override;
  void speaker_changed(unsigned hz) override;
  void heed_end() override;
};

// The session of the run, which the run fills from its options
// (platform/session/run.h).
extern Session g_session;

inline Session& session() {
  return g_session;
}

// Input planned anew during a run: the script `text`, its times counted
// from the back end's clock now (a test's way to give its input as it
// goes). Throws ScriptError for a bad line.
void plan_input(std::string_view text);

}  // namespace vpc
