// The file of --table. The lines the program hands over (platform/interface/
// table_output.h) go there in blocks, every write checked: the first failure
// is one line on standard error, the output is marked incomplete, and the
// cut file is removed at the end. The file follows the rule of every output
// (platform/session/file_output.h): the run opens it with the sound log and
// it replaces its name whole at the start. The host's way to save the last run's table (the
// window's Alt+F12, the page's button) asks the program's maker for the whole table.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vpc {

struct TableFile {
  std::FILE* file = nullptr;
  std::string name;
  // A write failed: nothing more goes out, and the file goes at the end.
  bool failed = false;
};

// The table's file, opened by the run (platform/session/run.h) at `path`,
// which it names in its lines.
void use_table_file(std::FILE* file, const std::string& path);
// Writes what waits and closes the file; a table that was not written
// completely is removed. False when it was not
// written completely (its line said, the output marked incomplete).
bool close_table();

// Puts the last run's whole table into `table`: the program's (vpc::Program).
using TableMaker = void (*)(std::vector<std::uint8_t>& table);
// The maker's table; empty without one.
void make_table(std::vector<std::uint8_t>& table);

}  // namespace vpc
