#include "platform/session/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <streambuf>

#include "platform/session/signals.h"

namespace vpc {
namespace {

struct Input {
  dev_t device;
  ino_t inode;
  std::string what;
};

std::vector<Input> g_inputs;

// Standard output that was closed: every write to it fails.
class ClosedOutput final : public std::streambuf {};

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

// The refusal of a file that exists, from what it is. Folders and links
// pass: putting the output there reports a folder or replaces the link.
Refusal refusal_of(const struct stat& info, OutputKind kind) {
  for (const Input& input : g_inputs)
    if (input.device == info.st_dev && input.inode == info.st_ino)
      return Refusal{kOutputIsAnInput, "the same file as " + input.what};
  const mode_t type = info.st_mode & S_IFMT;
  if (type == S_IFREG || type == S_IFDIR || type == S_IFLNK) return {};
  if (kind == OutputKind::Stream &&
      (type == S_IFIFO || (type == S_IFCHR && terminal_device(info.st_rdev))))
    return {};
  return Refusal{kOutputNotWritten, "not a regular file"};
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

  // The file made and open for writing, or -1.
  int open(const std::string& dir, std::string& error) {
    static unsigned counter = 0;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
      path_ = dir + "/.orbisduo-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
              ".tmp";
      fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
      error = std::strerror(errno);
      path_.clear();
    }
    return fd;
  }

  bool write(const std::string& dir, const std::vector<std::uint8_t>& bytes, std::string& error) {
    const int fd = open(dir, error);
    if (fd < 0) return false;
    int failure = 0;
    for (std::size_t done = 0; done < bytes.size() && failure == 0;) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n == 0 || errno != EINTR) {
        failure = n == 0 ? EIO : errno;
      }
    }
    if (failure != 0) {
      error = std::strerror(failure);
      ::close(fd);
      return false;
    }
    if (::close(fd) != 0) {
      error = std::strerror(errno);
      return false;
    }
    return true;
  }

  const std::string& path() const { return path_; }
  void placed() { path_.clear(); }

 private:
  std::string path_;
};

std::string folder_of(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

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

}  // namespace

void note_input(const std::string& path, const std::string& what) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) g_inputs.push_back(Input{info.st_dev, info.st_ino, what});
}

Refusal refuse_output(const std::string& path, OutputKind kind) {
  // A stream is opened through a link, a picture replaces it.
  struct stat info {};
  const int found =
      kind == OutputKind::Stream ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  return found == 0 ? refusal_of(info, kind) : Refusal{};
}

std::FILE* open_stream_output(const std::string& path, Refusal& refusal) {
  refusal = refuse_output(path, OutputKind::Stream);
  if (refusal) return nullptr;
  // Not truncated on opening: the file opened is checked first.
  int fd = -1;
  while (fd < 0 && ending_signal() == 0) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 && errno != EINTR) {
      refusal = Refusal{kOutputNotWritten, std::strerror(errno)};
      return nullptr;
    }
  }
  if (fd < 0) {
    refusal = Refusal{128 + ending_signal(), ""};
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    refusal = Refusal{kOutputNotWritten, std::strerror(errno)};
  } else {
    refusal = refusal_of(info, OutputKind::Stream);
    if (!refusal && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0)
      refusal = Refusal{kOutputNotWritten, std::strerror(errno)};
  }
  std::FILE* file = refusal ? nullptr : ::fdopen(fd, "w");
  if (file == nullptr) {
    if (!refusal) refusal = Refusal{kOutputNotWritten, std::strerror(errno)};
    ::close(fd);
  }
  return file;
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

std::FILE* open_replacing_stream(const std::string& path, std::string& temporary,
                                 Refusal& refusal) {
  refusal = refuse_output(path, OutputKind::Picture);
  if (refusal) return nullptr;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    refusal = Refusal{kOutputNotWritten, std::strerror(EISDIR)};
    return nullptr;
  }
  TemporaryFile file;
  std::string error;
  const int fd = file.open(folder_of(path), error);
  std::FILE* stream = fd < 0 ? nullptr : ::fdopen(fd, "w");
  if (stream == nullptr) {
    if (fd >= 0) {
      error = std::strerror(errno);
      ::close(fd);
    }
    refusal = Refusal{kOutputNotWritten, error};
    return nullptr;
  }
  temporary = file.path();
  file.placed();
  return stream;
}

bool place_replacing_stream(const std::string& temporary, const std::string& path,
                            std::string& error) {
  if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  error = std::strerror(errno);
  ::unlink(temporary.c_str());
  return false;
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
