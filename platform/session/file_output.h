// Every file the program writes (the script's shots and worksheet pictures,
// the sound log, the table, the files the host's actions save) follows one
// rule. An output's name is resolved before the start to what it names,
// following its links:
// - nothing (a missing file, a link that leads nowhere) or a regular file:
//   the output takes the name itself. Its bytes go to a new file in the
//   name's folder, which then takes the name's place in one step: a link
//   there is replaced itself and never followed, nothing is ever made
//   through one, and a failure leaves no part of a file behind;
// - a FIFO or a terminal, by its name or through a link (/dev/stdout): only
//   a stream (the sound log) goes there, written to as it is, for a reader
//   that follows it live;
// - anything else (a folder, a device, a socket) is refused and left as it
//   is, for root too.
// No output is the same file as another output, as standard output or
// error, or as a file the program reads (the script, the picture file), by
// any name, link or hard link: that is refused before anything is written.
//
// The outputs of a start are opened together (Opening), and none takes its
// name's place until every one is open, so that a start refused at any of
// them changes no file. Failures are one line each on standard error,
// `orbisduo: <what> <path>: <reason>`, with the exit code given here.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vpc {

enum class OutputKind {
  Picture,  // a regular file only: written whole (a shot), or replaced at the start (the table)
  Stream,   // written as the program goes (the sound log): also a FIFO or a terminal
};

// The exit codes of a refusal: a mistake on the command line or in the
// script (the same file as an input or another output, a name that no file
// can have), or a name that cannot take the output.
inline constexpr int kOutputMistaken = 2;
inline constexpr int kOutputNotWritten = 4;

// Why a path may not take an output; no refusal when `exit_code` is 0.
struct Refusal {
  int exit_code = 0;
  std::string reason;
  explicit operator bool() const { return exit_code != 0; }
};

// What a path names: the entry of each name along its links (its folder and
// its last part) and each file it reaches, so that two paths are one file
// by some name, link or hard link exactly when they share a part.
class FileIdentity {
 public:
  FileIdentity() = default;
  explicit FileIdentity(const std::string& path);
  // The file open on `fd` too.
  void add_open_file(int fd);
  bool shares(const FileIdentity& other) const;

 private:
  struct Part {
    dev_t device = 0;
    ino_t inode = 0;
    // The name in the folder (device, inode); empty for the file itself.
    std::string name;
    bool operator==(const Part&) const = default;
  };
  std::vector<Part> parts_;
};

// A file the program reads, `what` naming it for the refusal ("the
// script"); an empty path is passed over.
void note_input(const std::string& path, const std::string& what);

// Whether `path` may take an output of the kind: a name with a NUL byte, or
// the same file as an input, as standard output or error (where they are
// files), or as an output of the run that is on, is refused with
// kOutputMistaken; a name that cannot take the output with
// kOutputNotWritten. Opens nothing and writes nothing: a terminal is told by
// its device number.
Refusal refuse_output(const std::string& path, OutputKind kind);

// The outputs of the run that is on, from their start to the run's end, or
// of the start that is checked: no other output goes onto them. The file
// open on the name, if any, counts too.
void note_output(const std::string& path, std::FILE* file, const std::string& what);
void forget_outputs();

// The outputs of a start, opened together. Each is opened by the rule: a
// new file beside its name, or the FIFO or terminal it names as it is. Only
// once every one is open does place put the new files in their names'
// places, keeping each file it replaces until all are placed; a start that
// is refused before or at place leaves every name as it was.
class Opening {
 public:
  Opening() = default;
  // Unless placed: every output closed, every name as it was again and no
  // new file left.
  ~Opening();
  Opening(const Opening&) = delete;
  Opening& operator=(const Opening&) = delete;

  // The output at `path`, open for writing; nullptr with the refusal. A FIFO
  // without a reader blocks until one comes or a signal to end comes (then
  // exit code 128 + the signal's number and no reason).
  std::FILE* open(const std::string& path, OutputKind kind, Refusal& refusal);
  // Every new file in its name's place, then the files they replaced
  // removed; the files are the caller's from then on. False where one
  // cannot be placed, with the number of its open call (from 0) and the
  // reason.
  bool place(std::size_t& failed, std::string& reason);

 private:
  struct Output {
    std::string path;
    std::FILE* file = nullptr;
    // The new file until it is placed; empty for a FIFO or a terminal.
    std::string temporary;
    bool placed = false;
    // Where the file it replaced waits until every output is placed (empty:
    // there was none, or it could not be kept).
    std::string replaced;
  };
  std::vector<Output> outputs_;
  bool placed_ = false;
};

// Closes a stream output. After a failed write (`cut`) a regular file is
// removed, when the path still names it, rather than left in part. False
// with the reason when the last bytes could not be written.
bool close_stream_output(std::FILE* file, const std::string& path, bool cut, std::string& error);

// Puts `bytes` at `path`, replacing what is there as a whole; a link at
// `path` is itself replaced, never followed. A path that refuse_output
// refuses for a picture is left as it is. False with the reason in `error`.
bool write_file_replacing(const std::string& path, const std::vector<std::uint8_t>& bytes,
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
