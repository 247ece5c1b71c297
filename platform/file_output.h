// Files written whole or not at all: the bytes go to a temporary file in the
// target's folder, which then takes the target's place in one step. No
// reader ever sees a part, and a failure leaves nothing behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpc {

// Puts `bytes` at `path`, replacing what is there as a whole; a link at
// `path` is itself replaced, never followed. False with the reason in
// `error`.
bool write_file_replacing(const std::string& path, const std::vector<std::uint8_t>& bytes,
                          std::string& error);

// Puts `bytes` in `dir` under the first of `names` that nothing holds: an
// existing file is never replaced, not even in a race, and a failure takes
// up no name. Returns the path, or an empty text with the reason in `error`.
std::string write_new_file(const std::string& dir, const std::vector<std::string>& names,
                           const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace vpc
