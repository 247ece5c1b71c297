// Reading the program's table of measurements back: a row's fields and its
// numbers, in either language's form.
#pragma once

#include <string>
#include <vector>

// The fields of a row between the separators, an empty last one included.
std::vector<std::string> table_fields(const std::string& row, char separator);

// A field's number written with `decimal_mark`; NaN unless the whole field
// is one number.
double table_number(std::string field, char decimal_mark);
