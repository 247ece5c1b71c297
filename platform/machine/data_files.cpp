#include "platform/interface/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace vpc {
namespace {

std::vector<std::string> g_folders;

// A pipe would block the open until a writer comes, and opening a device
// may act on it, so the name is tested before it is opened; the open itself
// does not block, and the opened file is tested again in case the name was
// replaced in between.
std::FILE* open_regular(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) ::close(fd);
  return file;
}

}  // namespace

void set_data_folders(const std::vector<std::string>& folders) {
  g_folders.clear();
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    std::string path = std::filesystem::path(folder).lexically_normal().string();
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    if (std::find(g_folders.begin(), g_folders.end(), path) == g_folders.end())
      g_folders.push_back(std::move(path));
  }
}

// The places of `name`, in the order they are searched.
std::vector<std::string> candidates(const std::string& name) {
  std::vector<std::string> paths{name};
  for (const std::string& folder : g_folders)
    if (!folder.empty()) paths.push_back(folder + "/" + name);
  return paths;
}

std::FILE* open_data_file(const std::string& name) {
  for (const std::string& path : candidates(name))
    if (std::FILE* file = open_regular(path)) return file;
  return nullptr;
}

std::string find_data_file(const std::string& name) {
  for (const std::string& path : candidates(name)) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return path;
  }
  return "";
}

std::vector<std::string> searched_folders() {
  std::error_code error;
  const std::filesystem::path working = std::filesystem::current_path(error);
  std::vector<std::string> folders = {error ? std::string(".") : working.string()};
  folders.insert(folders.end(), g_folders.begin(), g_folders.end());
  return folders;
}

std::string binary_folder() {
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : binary.parent_path().string();
}

}  // namespace vpc
