// Shots as PNG files, for the builds that write them (not the page's, which
// hands its pictures to the browser's encoder): the script's shots, which
// replace their file, and the saved files of the host's actions, which take
// a new name in the shot folder.
#pragma once

#include <string>

#include "platform/host/backend.h"
#include "platform/session/shot_picture.h"

namespace vpc {

// Write the visible page as a PNG, replacing `path` as a whole; on failure
// one line on standard error, nothing left behind, and the output marked
// incomplete. The script's shot (RunOptions::write_shot, platform/session/
// run.h).
void take_shot(const std::string& path, ShotKind kind = ShotKind::Screen);

// Write the visible page as a new PNG in `dir`:
// `stem`.png, or `stem`-2.png and so on when that name is taken; an existing
// file is never replaced, and a failure takes up no name. Returns the path,
// or an empty text after one line on standard error (the output marked
// incomplete; the line also in `failure`, without the program's name).
std::string take_new_shot(const std::string& dir, const std::string& stem,
                          ShotKind kind = ShotKind::Screen, std::string* failure = nullptr);

// Where the host's actions save: the run's shot folder (--shot-dir), else
// the user's pictures folder (the desktop's setting, else ~/Pictures), else
// the home folder, else the working folder.
std::string shot_folder();

// `file` as a new file in `dir` (a picture as a PNG), under the rule of
// take_new_shot; save_in_shot_folder (platform/host/backend.h) in the shot folder.
SaveOutcome save_new_file(const std::string& dir, const HostFile& file);

}  // namespace vpc
