/*
 * Both public functions first write all bytes through a TemporaryFile on their stack and only then
 * give it its final name. Its destructor is the cleanup of every early return, so placed() must be
 * called once the name has been given, and not before. The two differ in that last step: one
 * renames over the target, the other tries a list of names and moves on only when one is taken.
 */
#include "platform/file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace vpc {
namespace {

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
    static unsigned counter = 0;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
      // Process number and counter keep names apart between and within processes; should one exist
      // anyway, O_EXCL refuses it and the next number is tried, up to 100 times. Other errors end
      // the search at once.
      path_ = dir + "/.orbisduo-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
              ".tmp";
      fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
      error = std::strerror(errno);
      // Nothing was created under this name, so the destructor must not remove what may be someone
      // else's file.
      path_.clear();
      return false;
    }
    int failure = 0;
    // A write may take only part: of 10 bytes it may accept 4, and the next round offers the other
    // 6. An interrupted call is repeated; a result of 0 counts as an I/O error, or the loop could
    // run forever.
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
    // Some file systems report a failed write only at close, so the file counts as written only
    // after this succeeds.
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

// A bare "sound.log" has no parent and gives ".". The temporary file has to be in the target's own
// folder because a rename cannot cross file systems.
std::string folder_of(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// Puts `from` at `to` only when nothing is there, in one step; errno when
// not.
int place_exclusively(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two mean that the kernel or file system lacks the flag; any other error, EEXIST
  // included, is the answer itself.
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // A file system without the exclusive rename: a second name, which a
  // taken one refuses, then the first name goes.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

bool write_file_replacing(const std::string& path, const std::vector<std::uint8_t>& bytes,
                          std::string& error) {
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
  // The bytes are written once and only the name is retried; an empty list ends like one whose
  // names are all taken.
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

}  // namespace vpc
