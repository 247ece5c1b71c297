/*
 * Saves shots and host files to disk by two paths. A script's shot replaces its named file, while
 * a host action's file tries numbered names in a folder until one is free. Both encode pictures to
 * PNG in memory first, so a failed encoding never reaches the writing step, and both report a
 * failure on standard error and mark the session's output incomplete.
 */
#include "platform/session/shots.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "platform/pixels/png_writer.h"
#include "platform/session/file_output.h"
#include "platform/session/host_texts.h"
#include "platform/session/session.h"

namespace vpc {
namespace {

namespace fs = std::filesystem;

bool encode(const ShotPicture& picture, std::vector<std::uint8_t>& png, std::string& error) {
  return encode_indexed_png(picture.pixels, picture.width, picture.height, picture.palette, png,
                            error);
}

// `stem`.EXT, `stem`-2.EXT, and so on.
std::vector<std::string> new_names(const std::string& stem, std::string_view extension) {
  // At most 999 candidates, in the order to try them: for stem `a` and `.png`, `a.png`, `a-2.png`,
  // up to `a-999.png`.
  std::vector<std::string> names;
  for (int n = 1; n < 1000; ++n) {
    std::string name = stem;
    if (n > 1) name.append("-").append(std::to_string(n));
    names.push_back(name.append(extension));
  }
  return names;
}

}  // namespace

void take_shot(const std::string& path, ShotKind kind) {
  std::vector<std::uint8_t> png;
  std::string error;
  // The picture's pixels are borrowed, so they are encoded at once; `error` holds the reason from
  // whichever step failed.
  if (!encode(shot_picture(kind), png, error) || !write_file_replacing(path, png, error)) {
    std::cerr << "orbisduo: shot " << shown(path) << ": " << error << "\n";
    session().output_incomplete = true;
  }
}

std::string take_new_shot(const std::string& dir, const std::string& stem, ShotKind kind,
                          std::string* failure) {
  const SaveOutcome outcome = save_new_file(dir, shot_file(kind, stem));
  if (failure != nullptr) *failure = outcome.failure;
  return outcome.path;
}

std::string shot_folder() {
  const std::string& chosen = session().shot_dir;
  if (!chosen.empty()) return chosen;
  const char* home_env = std::getenv("HOME");
  if (home_env == nullptr) home_env = std::getenv("USERPROFILE");
  if (home_env == nullptr) return ".";
  const fs::path home = home_env;
  // Passed to the directory checks so that a path that cannot be examined counts as no directory
  // instead of throwing.
  std::error_code ec;
  const char* config_env = std::getenv("XDG_CONFIG_HOME");
  const fs::path config = config_env != nullptr ? fs::path(config_env) : home / ".config";
  // If this file is missing, the loop below reads no line and the search goes on to ~/Pictures.
  std::ifstream dirs(config / "user-dirs.dirs");
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(dirs, line);) {
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // With home `/home/u`, `$HOME/Shots` loses its first 5 characters and becomes `/home/u/Shots`.
    if (value.rfind("$HOME", 0) == 0) value = home.string() + value.substr(5);
    if (fs::is_directory(value, ec)) return value;
  }
  if (fs::is_directory(home / "Pictures", ec)) return (home / "Pictures").string();
  return home.string();
}

SaveOutcome save_new_file(const std::string& dir, const HostFile& file) {
  SaveOutcome outcome;
  std::vector<std::uint8_t> png;
  std::string error;
  // Only pictures need encoding; other files go out with their own bytes.
  const bool made = !file.is_picture() ||
                    encode({file.width, file.height, file.palette, file.pixels}, png, error);
  if (made)
    outcome.path = write_new_file(dir, new_names(file.stem, file.extension),
                                  file.is_picture() ? png : file.bytes, error);
  // An empty path stands for both failures, encoding and writing, since the path is set only by
  // the write.
  if (outcome.path.empty()) {
    outcome.failure = not_saved_line(file.what, dir, error);
    std::cerr << "orbisduo: " << outcome.failure << "\n";
    session().output_incomplete = true;
  }
  return outcome;
}

SaveOutcome save_in_shot_folder(const HostFile& file) {
  return save_new_file(shot_folder(), file);
}

}  // namespace vpc
