// The program's table of measurements, as the virtual PC takes it: the
// program hands the table over a line at a time, and where --table names a
// file the lines go there (platform/session/table_file.h).
#pragma once

#include <string_view>

namespace vpc {

// Whether a file takes the lines; a line, without its line end; everything
// handed over so far out to the file.
bool table_wanted();
void put_table_line(std::string_view line);
void flush_table();

}  // namespace vpc
