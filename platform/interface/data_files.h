// The program's data files (the picture file): looked up in the working
// folder first, then in the data folders the program entry names, in order.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace vpc {

// The folders searched after the working folder; empty names and repeats
// of a folder (by its path, written out) are left out.
void set_data_folders(const std::vector<std::string>& folders);

// Opens the file `name` for reading from the first folder that has it, or
// returns nullptr. Only a regular file counts: a folder, a device or a pipe
// of that name is passed over as if it were not there.
std::FILE* open_data_file(const std::string& name);

// Every folder open_data_file searches, in order: the working folder (as an
// absolute path where the system tells it), then the data folders.
std::vector<std::string> searched_folders();

// The path open_data_file would open `name` from, empty when none has it.
std::string find_data_file(const std::string& name);

// The folder of the running binary; empty when the system does not say.
std::string binary_folder();

}  // namespace vpc
