// The file of --table. The lines the program hands over (platform/interface/
// table_output.h) go there in blocks, every write checked: the first failure
// is one line on standard error, the output is marked incomplete, and the
// cut file is removed at the end. The file follows the rule of every output
// (platform/session/file_output.h), replaced whole at the start as a picture
// is. The host's way to save the last run's table (the window's Alt+F12,
// the page's button) asks the program's maker for the whole table.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/session/file_output.h"

namespace vpc {

struct TableFile {
  std::FILE* file = nullptr;
  std::string name;
  // The new file beside `name` until it is put in its place.
  std::string temporary;
  // A write failed: nothing more goes out, and the file goes at the end.
  bool failed = false;
};

// Opened and closed by the run (platform/session/run.h). After the other
// checks of the start: a new empty table beside `path`,
// refused (with the exit code and the line's reason) where `path` cannot
// take it; then, once nothing else can refuse the start, put in `path`'s
// place (a link there is itself replaced, never followed). False with the
// reason.
bool open_table(const std::string& path, Refusal& refusal);
bool place_table(std::string& error);
// Writes what waits and closes the file; a table that was not written
// completely is removed, and so is one never placed. False when it was not
// written completely (its line said, the output marked incomplete).
bool close_table();

// Puts the last run's whole table into `table`: the program's (vpc::Program).
using TableMaker = void (*)(std::vector<std::uint8_t>& table);
// The maker's table; empty without one.
void make_table(std::vector<std::uint8_t>& table);

}  // namespace vpc
