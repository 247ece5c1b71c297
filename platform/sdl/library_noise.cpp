/*
 * Keeps a duplicate of standard error while the callback runs, then puts it back over the
 * descriptor.
 */
#include "platform/sdl/library_noise.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace vpc {

bool without_library_noise(const std::function<bool()>& start) {
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const bool redirected = saved >= 0 && quiet >= 0 && ::dup2(quiet, STDERR_FILENO) >= 0;
  const bool ok = start();
  // Flushing before the restore sends whatever the call left buffered to the quiet side.
  std::fflush(stderr);
  if (redirected) ::dup2(saved, STDERR_FILENO);
  if (saved >= 0) ::close(saved);
  if (quiet >= 0) ::close(quiet);
  return ok;
}

}  // namespace vpc
