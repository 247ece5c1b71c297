#include "platform/session/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <utility>

#include "platform/session/host_texts.h"
#include "platform/session/signals.h"

namespace vpc {
namespace {

// A file the program reads or writes, as the refusal names it.
struct Known {
  FileIdentity identity;
  std::string what;
};

std::vector<Known> g_inputs;
std::vector<Known> g_outputs;

// Standard output that was closed: every write to it fails.
class ClosedOutput final : public std::streambuf {};

// Links are followed this far at most, as the system itself does.
constexpr int kMostLinks = 40;

// The folder a name is in and the name in it: "a/b" is "a" and "b", "b"
// is "." and "b", "/b" is "/" and "b"; slashes at the end are left out.
std::pair<std::string, std::string> split_name(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string folder_of(const std::string& path) {
  return split_name(path).first;
}

// A name that can only be a folder's: "x/", "." or "..".
bool names_a_folder(const std::string& path) {
  const std::string last = split_name(path).second;
  return path.empty() || path.back() == '/' || last == "." || last == "..";
}

std::string read_link(const std::string& path) {
  std::string target(4096, '\0');
  const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
  target.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return target;
}

// Whether a character device is a terminal, told from its number alone:
// opening a device may act on it (some start a timer, others rewind a
// tape), so no other device is opened to ask. The controlling terminal and
// the console, the virtual consoles and serial lines, the pseudo-terminals.
bool terminal_device(dev_t device) {
  const unsigned kind = major(device);
  constexpr unsigned kConsoles = 4;
  constexpr unsigned kControlling = 5;
  constexpr unsigned kFirstPseudo = 136;
  constexpr unsigned kPseudoKinds = 8;
  return kind == kConsoles || (kind == kControlling && minor(device) <= 1) ||
         (kind >= kFirstPseudo && kind < kFirstPseudo + kPseudoKinds);
}

// A FIFO or a terminal: what only a stream is written to as it is.
bool live_reader(const struct stat& info) {
  return S_ISFIFO(info.st_mode) || (S_ISCHR(info.st_mode) && terminal_device(info.st_rdev));
}

Refusal not_written(int error) {
  return Refusal{kOutputNotWritten, std::strerror(error)};
}

// The refusal of a name whose folder cannot hold it.
Refusal folder_refusal(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0)
    return S_ISDIR(info.st_mode) ? Refusal{} : not_written(ENOTDIR);
  if (errno == ENOENT)
    return Refusal{kOutputNotWritten, "the folder " + shown(folder) + " does not exist"};
  return not_written(errno);
}

// What `path` names, for an output of the kind: a refusal where it cannot
// take the output; else `as_it_is` tells a FIFO or a terminal, which a
// stream is written to as it is, from a name that the output replaces.
Refusal resolve(const std::string& path, OutputKind kind, bool& as_it_is) {
  as_it_is = false;
  struct stat info {};
  if (names_a_folder(path)) {
    if (::stat(path.c_str(), &info) != 0) return folder_refusal(path);
    return not_written(S_ISDIR(info.st_mode) ? EISDIR : ENOTDIR);
  }
  if (::lstat(path.c_str(), &info) != 0)
    return errno == ENOENT ? folder_refusal(folder_of(path)) : not_written(errno);
  // A link that leads nowhere is replaced as any other.
  if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) return {};
  if (S_ISREG(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) return not_written(EISDIR);
  if (kind == OutputKind::Stream && live_reader(info)) {
    as_it_is = true;
    return {};
  }
  return Refusal{kOutputNotWritten, "not a regular file"};
}

// Standard output and error where they are files, which the program's lines
// go to; taken once, as the process got them.
const std::vector<Known>& standard_outputs() {
  static const std::vector<Known> files = [] {
    std::vector<Known> found;
    for (const auto& [fd, what] : {std::pair{STDOUT_FILENO, "standard output"},
                                   std::pair{STDERR_FILENO, "standard error"}}) {
      struct stat info {};
      if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) continue;
      FileIdentity identity;
      identity.add_open_file(fd);
      found.push_back(Known{identity, what});
    }
    return found;
  }();
  return files;
}

Refusal refuse(const std::string& path, OutputKind kind, bool& as_it_is) {
  if (path.find('\0') != std::string::npos)
    return Refusal{kOutputMistaken, "a file name cannot hold a NUL byte"};
  const FileIdentity identity(path);
  for (const std::vector<Known>* known : {&g_inputs, &g_outputs})
    for (const Known& file : *known)
      if (identity.shares(file.identity))
        return Refusal{kOutputMistaken, "the same file as " + file.what};
  for (const Known& file : standard_outputs())
    if (identity.shares(file.identity))
      return Refusal{kOutputMistaken, "the same file as " + file.what};
  return resolve(path, kind, as_it_is);
}

// A name in `dir` that nothing holds yet, made by `make` (which gives 0 or
// errno); empty with the errno when none could be made.
template <typename Make>
std::string fresh_name(const std::string& dir, Make make, int& error) {
  static unsigned counter = 0;
  for (int tries = 0; tries < 100; ++tries) {
    std::string path =
        dir + "/.orbisduo-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
    error = make(path);
    if (error == 0) return path;
    if (error != EEXIST) break;
  }
  return "";
}

// A new file of its own in `dir`, open for writing: its descriptor and
// name, or -1 with the errno.
int new_file(const std::string& dir, std::string& path, int& error) {
  int fd = -1;
  path = fresh_name(
      dir,
      [&fd](const std::string& name) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        return fd < 0 ? errno : 0;
      },
      error);
  return fd;
}

// A temporary file of its own in a folder, removed again unless it has
// been put in place.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  bool write(const std::string& dir, const std::vector<std::uint8_t>& bytes, std::string& error) {
    int failure = 0;
    const int fd = new_file(dir, path_, failure);
    for (std::size_t done = 0; fd >= 0 && done < bytes.size() && failure == 0;) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n == 0 || errno != EINTR) {
        failure = n == 0 ? EIO : errno;
      }
    }
    if (fd >= 0 && ::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) error = std::strerror(failure);
    return failure == 0;
  }

  const std::string& path() const { return path_; }
  void placed() { path_.clear(); }

 private:
  std::string path_;
};

// Puts `from` at `to` only when nothing is there, in one step; errno when
// not.
int place_exclusively(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // A file system without the exclusive rename: a second name, which a
  // taken one refuses, then the first name goes.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

// The descriptor of a FIFO or a terminal, opened as it is (never made); -1
// with the refusal. A FIFO's open waits for its reader, or for a signal to
// end.
int open_as_it_is(const std::string& path, Refusal& refusal) {
  int fd = -1;
  while (fd < 0 && ending_signal() == 0) {
    fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno != EINTR) {
      refusal = not_written(errno);
      return -1;
    }
  }
  if (fd < 0) {
    refusal = Refusal{128 + ending_signal(), ""};
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !live_reader(info)) {
    refusal = Refusal{kOutputNotWritten, "changed while it was opened"};
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

FileIdentity::FileIdentity(const std::string& path) {
  std::string at = path;
  struct stat info {};
  int links = 0;
  for (; links <= kMostLinks; ++links) {
    const auto [folder, name] = split_name(at);
    if (::stat(folder.c_str(), &info) == 0) parts_.push_back(Part{info.st_dev, info.st_ino, name});
    if (::lstat(at.c_str(), &info) != 0) break;
    parts_.push_back(Part{info.st_dev, info.st_ino, ""});
    if (!S_ISLNK(info.st_mode)) break;
    const std::string target = read_link(at);
    if (target.empty()) break;
    at = target.front() == '/' ? target : folder + "/" + target;
  }
  // What the system opens through the links (the file behind /proc/self/fd/1
  // too).
  if (links > 0 && ::stat(path.c_str(), &info) == 0)
    parts_.push_back(Part{info.st_dev, info.st_ino, ""});
}

void FileIdentity::add_open_file(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) == 0) parts_.push_back(Part{info.st_dev, info.st_ino, ""});
}

bool FileIdentity::shares(const FileIdentity& other) const {
  for (const Part& part : parts_)
    if (std::find(other.parts_.begin(), other.parts_.end(), part) != other.parts_.end())
      return true;
  return false;
}

void note_input(const std::string& path, const std::string& what) {
  if (!path.empty()) g_inputs.push_back(Known{FileIdentity(path), what});
}

Refusal refuse_output(const std::string& path, OutputKind kind) {
  bool as_it_is = false;
  return refuse(path, kind, as_it_is);
}

void note_output(const std::string& path, std::FILE* file, const std::string& what) {
  FileIdentity identity(path);
  if (file != nullptr) identity.add_open_file(::fileno(file));
  g_outputs.push_back(Known{std::move(identity), what});
}

void forget_outputs() {
  g_outputs.clear();
}

std::FILE* Opening::open(const std::string& path, OutputKind kind, Refusal& refusal) {
  bool as_it_is = false;
  refusal = refuse(path, kind, as_it_is);
  if (refusal) return nullptr;
  Output output;
  output.path = path;
  int fd = -1;
  if (as_it_is) {
    fd = open_as_it_is(path, refusal);
  } else {
    int error = 0;
    fd = new_file(folder_of(path), output.temporary, error);
    if (fd < 0) refusal = not_written(error);
  }
  if (fd < 0) return nullptr;
  output.file = ::fdopen(fd, "w");
  if (output.file == nullptr) {
    refusal = not_written(errno);
    ::close(fd);
    if (!output.temporary.empty()) ::unlink(output.temporary.c_str());
    return nullptr;
  }
  outputs_.push_back(output);
  return output.file;
}

bool Opening::place(std::size_t& failed, std::string& reason) {
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    Output& output = outputs_[i];
    if (output.temporary.empty()) continue;
    const char* from = output.temporary.c_str();
    const char* to = output.path.c_str();
    int error = 0;
#ifdef RENAME_EXCHANGE
    // The two names swapped in one step: the replaced file (or link) waits
    // under the new file's name.
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE) == 0) {
      output.replaced = output.temporary;
      output.placed = true;
      continue;
    }
    error = errno;
    if (error != EINVAL && error != ENOSYS && error != ENOENT) {
      failed = i;
      reason = std::strerror(error);
      return false;
    }
#endif
    struct stat info {};
    if (error == ENOENT || ::lstat(to, &info) != 0) {
      error = place_exclusively(from, to);
    } else {
      // No exchange on this file system: the file there kept under a second
      // name of its own (a link is linked itself, never followed), or, where
      // not even that can be, replaced.
      output.replaced = fresh_name(
          folder_of(output.path),
          [to](const std::string& name) {
            return ::linkat(AT_FDCWD, to, AT_FDCWD, name.c_str(), 0) == 0 ? 0 : errno;
          },
          error);
      error = std::rename(from, to) == 0 ? 0 : errno;
      if (error != 0 && !output.replaced.empty()) {
        ::unlink(output.replaced.c_str());
        output.replaced.clear();
      }
    }
    if (error != 0) {
      failed = i;
      reason = std::strerror(error);
      return false;
    }
    output.placed = true;
  }
  for (const Output& output : outputs_)
    if (!output.replaced.empty()) ::unlink(output.replaced.c_str());
  placed_ = true;
  return true;
}

Opening::~Opening() {
  if (placed_) return;
  for (auto output = outputs_.rbegin(); output != outputs_.rend(); ++output) {
    if (!output->placed) {
      if (!output->temporary.empty()) ::unlink(output->temporary.c_str());
    } else if (!output->replaced.empty()) {
      std::rename(output->replaced.c_str(), output->path.c_str());
    } else {
      ::unlink(output->path.c_str());
    }
    std::fclose(output->file);
  }
}

bool close_stream_output(std::FILE* file, const std::string& path, bool cut, std::string& error) {
  if (cut) {
    // What is left of a cut line is not waited for: a FIFO's reader that
    // stopped reading would hold the end up.
    ::fcntl(::fileno(file), F_SETFL, ::fcntl(::fileno(file), F_GETFL) | O_NONBLOCK);
    struct stat opened {};
    struct stat named {};
    if (::fstat(::fileno(file), &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        S_ISREG(named.st_mode) && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
      ::unlink(path.c_str());
  }
  if (std::fclose(file) == 0 || cut) return true;
  error = std::strerror(errno);
  return false;
}

bool write_file_replacing(const std::string& path, const std::vector<std::uint8_t>& bytes,
                          std::string& error) {
  if (const Refusal refusal = refuse_output(path, OutputKind::Picture)) {
    error = refusal.reason;
    return false;
  }
  TemporaryFile file;
  if (!file.write(folder_of(path), bytes, error)) return false;
  if (std::rename(file.path().c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  file.placed();
  return true;
}

std::string write_new_file(const std::string& dir, const std::vector<std::string>& names,
                           const std::vector<std::uint8_t>& bytes, std::string& error) {
  TemporaryFile file;
  if (!file.write(dir, bytes, error)) return "";
  for (const std::string& name : names) {
    const std::string path = dir + "/" + name;
    const int failure = place_exclusively(file.path(), path);
    if (failure == 0) {
      file.placed();
      return path;
    }
    if (failure != EEXIST) {
      error = std::strerror(failure);
      return "";
    }
  }
  error = "every name is taken";
  return "";
}

void open_standard_descriptors() {
  // Taken in order, each closed one gets the lowest free number: its own.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    // What the program writes to a closed standard output is lost, and
    // says so at the end as before.
    // It outlives the streams, which flush at the very end.
    if (fd == STDOUT_FILENO) std::cout.rdbuf(new ClosedOutput);
  }
}

}  // namespace vpc
