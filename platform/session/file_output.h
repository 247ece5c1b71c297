// Every file the program writes (shots, worksheet pictures, the sound log,
// the table) follows one rule: it goes to a regular file or a new one, never onto a
// device, a FIFO or a socket (for root too), and never onto a file the
// program reads. Pictures are written whole or not at all: the bytes go to a
// temporary file in the target's folder, which then takes the target's place
// in one step, so no reader ever sees a part and a failure leaves nothing
// behind. A stream (the sound log) is written a line at a time as the
// program goes; it may also be a FIFO or a terminal, for a reader that
// follows it live.
//
// A new output uses it in three steps: refuse_output before the program
// starts (with the other checks of the command line), open_stream_output
// once nothing else can refuse the start, close_stream_output at the end
// with whether a write failed. Its failures are one line each on standard
// error, `orbisduo: <what> <path>: <reason>`, and the exit code given here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vpc {

enum class OutputKind {
  Picture,  // replaced whole or written new: a regular file only
  Stream,   // written as the program goes: a regular file, a FIFO or a terminal
};

// The exit codes of a refusal: the path is one of the inputs (a mistake on
// the command line or in the script), or it cannot take the output (not a
// regular file, or it cannot be opened).
inline constexpr int kOutputIsAnInput = 2;
inline constexpr int kOutputNotWritten = 4;

// Why a path may not take an output; no refusal when `exit_code` is 0.
struct Refusal {
  int exit_code = 0;
  std::string reason;
  explicit operator bool() const { return exit_code != 0; }
};

// A file the program reads, `what` naming it for the refusal ("the
// script"); a path that names nothing is passed over.
void note_input(const std::string& path, const std::string& what);

// Whether `path` may take an output of the kind. A missing file may; so
// may a link for a picture, which replaces the link itself, and a folder,
// which the writing reports. Opens nothing and writes nothing: a terminal
// is told by its device number.
Refusal refuse_output(const std::string& path, OutputKind kind);

// Opens a stream output, truncating a regular file only once it is checked
// to be one that may take it (the name may change after refuse_output).
// A FIFO without a reader blocks until one comes or a signal to end comes
// (then exit code 128 + the signal's number and no reason in `refusal`).
// nullptr with the refusal when it cannot be opened.
std::FILE* open_stream_output(const std::string& path, Refusal& refusal);

// Closes a stream output. After a failed write (`cut`) a regular file is
// removed, when the path still names it, rather than left in part. False
// with the reason when the last bytes could not be written.
bool close_stream_output(std::FILE* file, const std::string& path, bool cut, std::string& error);

// Puts `bytes` at `path`, replacing what is there as a whole; a link at
// `path` is itself replaced, never followed. A path that refuse_output
// refuses for a picture is left as it is. False with the reason in `error`.
bool write_file_replacing(const std::string& path, const std::vector<std::uint8_t>& bytes,
                          std::string& error);

// A stream that replaces its file whole (the table), in two steps, so that
// a start refused between them changes no file: a new temporary file beside
// `path`, open for writing (its name in `temporary`; nullptr with the
// refusal, for a path that cannot take a picture or is a folder); then, once
// nothing can refuse the start, that file put in `path`'s place (a link
// there is itself replaced, never followed), or removed again when the start
// is refused after all. Written and closed as any stream output.
std::FILE* open_replacing_stream(const std::string& path, std::string& temporary, Refusal& refusal);
bool place_replacing_stream(const std::string& temporary, const std::string& path,
                            std::string& error);

// Puts `bytes` in `dir` under the first of `names` that nothing holds: an
// existing file is never replaced, not even in a race, and a failure takes
// up no name. Returns the path, or an empty text with the reason in `error`.
std::string write_new_file(const std::string& dir, const std::vector<std::string>& names,
                           const std::vector<std::uint8_t>& bytes, std::string& error);

// Descriptors 0, 1 and 2 open: a closed one is opened on /dev/null, so that
// no file the program opens takes its place (and standard output's lines
// never land in the sound log). Writes to a standard output that was closed
// still fail, as they did.
void open_standard_descriptors();

}  // namespace vpc
