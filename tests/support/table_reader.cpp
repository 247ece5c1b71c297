/*
 * Splits a table row at its separators and turns single fields into numbers.
 */
#include "tests/support/table_reader.h"

#include <cmath>
#include <cstdlib>

std::vector<std::string> table_fields(const std::string& row, char separator) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::size_t at; (at = row.find(separator, from)) != std::string::npos; from = at + 1)
    fields.push_back(row.substr(from, at - from));
  fields.push_back(row.substr(from));
  return fields;
}

double table_number(std::string field, char decimal_mark) {
  for (char& c : field)
    if (c == decimal_mark) c = '.';
  // For an empty field strtod stops where it began, which is also the end, so the check below
  // would accept it as 0.
  if (field.empty()) return NAN;
  char* end = nullptr;
  const double value = std::strtod(field.c_str(), &end);
  return end == field.c_str() + field.size() ? value : NAN;
}
