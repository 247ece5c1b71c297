// Tables of cases for parameterised tests: each case has a name, which
// stands in the test's name and in its failures.
#pragma once

#include <ostream>
#include <string>

// Keys typed into a menu opened on item (or title) `start`, and the result.
struct MenuKeys {
  const char* name;
  const char* script;
  int start;
  int result;
};

inline void PrintTo(const MenuKeys& c, std::ostream* os) {
  *os << c.name;
}

// The case's name as the name of its test.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};
