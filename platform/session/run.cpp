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
  std::cerr << "orbisduo: " << what << " " << shown(path) << ": " << reason << "\n";
  return code;
}

}  // namespace

int refuse_outputs(const RunOptions& options) {
  // The outputs the run opens at its start, each checked against the ones
  // before it, then the script's shots against them all; noted for the
  // check alone.
  struct Forget {
    ~Forget() { forget_outputs(); }
  } forget;
  const struct {
    const char* what;
    const std::string& path;
    OutputKind kind;
  } outputs[] = {{"sound log", options.sound_log, OutputKind::Stream},
                 {"table", options.table, OutputKind::Picture}};
  for (const auto& output : outputs) {
    if (output.path.empty()) continue;
    if (const Refusal refusal = refuse_output(output.path, output.kind))
      return refused(output.what, output.path, refusal.reason, refusal.exit_code);
    note_output(output.path, nullptr, std::string("the ") + output.what);
  }
  // A shot onto a file that cannot take it is refused when it is due, as
  // any failed shot; one onto a file of the run's, here.
  int code = 0;
  options.script.each_shot([&](const ScriptCommand& shot) {
    if (code != 0) return;
    const Refusal refusal = refuse_output(shot.text, OutputKind::Picture);
    if (refusal.exit_code != kOutputMistaken) return;
    std::cerr << "orbisduo: " << shown(options.script_path) << ":" << shot.line << ": shot "
              << shown(shot.text) << ": " << refusal.reason << "\n";
    code = refusal.exit_code;
  });
  return code;
}

Run::Run(Backend& backend, RunOptions options) : program_(options.program) {
  Session& session = g_session;
  session = Session{};
  // The table and the sound log opened together: neither takes its name's
  // place before both are open.
  Opening opening;
  Refusal refusal;
  std::FILE* table = nullptr;
  if (!options.table.empty() &&
      (table = opening.open(options.table, OutputKind::Picture, refusal)) == nullptr) {
    refused_ = refused("table", options.table, refusal.reason, refusal.exit_code);
    return;
  }
  std::FILE* sound_log = nullptr;
  if (!options.sound_log.empty() &&
      (sound_log = opening.open(options.sound_log, OutputKind::Stream, refusal)) == nullptr) {
    // No reason: a signal ended the wait for a FIFO's reader.
    if (!refusal.reason.empty()) refused("sound log", options.sound_log, refusal.reason, 0);
    refused_ = refusal.exit_code;
    return;
  }
  std::size_t failed = 0;
  std::string reason;
  if (!opening.place(failed, reason)) {
    // The table is opened first where there is one.
    const bool sound_log_failed = table == nullptr || failed == 1;
    refused_ = sound_log_failed ? refused("sound log", options.sound_log, reason, kOutputNotWritten)
                                : refused("table", options.table, reason, kOutputNotWritten);
    return;
  }
  if (table != nullptr) {
    use_table_file(table, options.table);
    note_output(options.table, table, "the table");
  }
  if (sound_log != nullptr) note_output(options.sound_log, sound_log, "the sound log");
  sound_log_ = sound_log;
  session.sound_log = sound_log_;
  session.sound_log_name = options.sound_log;
  session.table_maker = options.program.table;
  session.script = std::move(options.script);
  session.shot_dir = options.shot_dir;
  session.write_shot = options.write_shot;
  session.bounded_by_script = options.bounded_by_script;
  use_host_language(options.language);
  if (program_.reset != nullptr) program_.reset(options.language, options.start, options.planets);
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
    std::cerr << "orbisduo: sound log " << shown(session.sound_log_name) << ": " << error << "\n";
    session.output_incomplete = true;
  }
  sound_log_ = nullptr;
  forget_outputs();
}

}  // namespace vpc
