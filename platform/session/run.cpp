#include "platform/session/run.h"

#include <exception>
#include <iostream>
#include <utility>

#include "platform/machine/machine.h"
#include "platform/session/file_output.h"
#include "platform/session/host_texts.h"
#include "platform/session/session.h"
#include "platform/session/signals.h"

namespace vpc {
namespace {

// The refusal's line, `orbisduo: <what> <path>: <reason>`, and its exit code.
int refused(const char* what, const std::string& path, const std::string& reason, int code) {
  std::cerr << "orbisduo: " << what << " " << path << ": " << reason << "\n";
  return code;
}

}  // namespace

int refuse_outputs(const RunOptions& options) {
  if (!options.sound_log.empty()) {
    const Refusal refusal = refuse_output(options.sound_log, OutputKind::Stream);
    if (refusal) return refused("sound log", options.sound_log, refusal.reason, refusal.exit_code);
  }
  if (!options.table.empty()) {
    const Refusal refusal = refuse_output(options.table, OutputKind::Picture);
    if (refusal) return refused("table", options.table, refusal.reason, refusal.exit_code);
  }
  int code = 0;
  options.script.each_shot([&](const ScriptCommand& shot) {
    const Refusal refusal = refuse_output(shot.text, OutputKind::Picture);
    if (code != 0 || refusal.exit_code != kOutputIsAnInput) return;
    std::cerr << "orbisduo: " << options.script_path << ":" << shot.line << ": shot " << shot.text
              << ": " << refusal.reason << "\n";
    code = refusal.exit_code;
  });
  return code;
}

Run::Run(Backend& backend, RunOptions options) : program_(options.program) {
  Session& session = g_session;
  session = Session{};
  Refusal refusal;
  if (!options.table.empty() && !open_table(options.table, refusal)) {
    refused_ = refused("table", options.table, refusal.reason, refusal.exit_code);
    return;
  }
  if (!options.sound_log.empty()) {
    sound_log_ = open_stream_output(options.sound_log, refusal);
    if (sound_log_ == nullptr) {
      // No reason: a signal ended the wait for a FIFO's reader.
      if (!refusal.reason.empty()) refused("sound log", options.sound_log, refusal.reason, 0);
      close_table();
      refused_ = refusal.exit_code;
      return;
    }
  }
  std::string error;
  if (!place_table(error)) {
    if (sound_log_ != nullptr) close_stream_output(sound_log_, options.sound_log, false, error);
    sound_log_ = nullptr;
    close_table();
    refused_ = refused("table", options.table, error, kOutputNotWritten);
    return;
  }
  session.sound_log = sound_log_;
  session.sound_log_name = options.sound_log;
  session.table_maker = options.program.table;
  session.script = std::move(options.script);
  session.shot_dir = options.shot_dir;
  session.write_shot = options.write_shot;
  session.bounded_by_script = options.bounded_by_script;
  use_host_language(options.language);
  if (program_.reset != nullptr)
    program_.reset(options.language,
                   options.start.today ? std::optional(backend.today()) : options.start.date);
  switch_on(backend, session, {options.mouse, options.mute, options.speed});
  show_host_speed();
  running_ = true;
}

Run::~Run() {
  end();
}

int Run::execute() {
  if (!running_) return refused_;
  int code = 0;
  try {
    end_if_signalled();
    if (program_.main != nullptr) program_.main();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  } catch (const std::exception& e) {
    std::cerr << "orbisduo: internal error: " << e.what() << "\n";
    code = 1;
  }
  end();
  // A shot, the sound log or the table that was not written completely
  // outweighs an ordinary end, that of the script included.
  if (g_session.output_incomplete && (code == 0 || code == 3)) code = 4;
  return code;
}

void Run::end() {
  if (!running_) return;
  running_ = false;
  switch_off();
  close_table();
  std::string error;
  Session& session = g_session;
  if (sound_log_ != nullptr && !close_stream_output(sound_log_, session.sound_log_name,
                                                    session.sound_log == nullptr, error)) {
    std::cerr << "orbisduo: sound log " << session.sound_log_name << ": " << error << "\n";
    session.output_incomplete = true;
  }
  sound_log_ = nullptr;
}

}  // namespace vpc
