/*
 * Sends the program's table lines through one buffered stream held in the session. The run hands
 * over the stream, lines are then put and flushed, and closing settles whether the table is
 * complete. The first failed write sets a flag that turns later puts and flushes into no-ops.
 */
#include "platform/interface/table_output.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/session/file_output.h"
#include "platform/session/host_texts.h"
#include "platform/session/session.h"
#include "platform/session/signals.h"
#include "platform/session/table_file.h"

namespace vpc {
namespace {

// Lines gather up to this many bytes before they go out in one write.
constexpr std::size_t kBlockBytes = 64 * 1024;

void fail(TableFile& table, int error) {
  std::cerr << "orbisduo: table " << shown(table.name) << ": " << std::strerror(error) << "\n";
  table.failed = true;
  session().output_incomplete = true;
}

}  // namespace

bool table_wanted() {
  const TableFile& table = session().table;
  return table.file != nullptr && !table.failed;
}

void put_table_line(std::string_view line) {
  TableFile& table = session().table;
  if (!table_wanted()) return;
  // A signal to end comes between two rows, never in the middle of one.
  end_if_signalled();
  // Cleared first, so that an old error is not reported; a failure that sets none is given as EIO.
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), table.file) != line.size() ||
      std::fputc('\n', table.file) == EOF)
    fail(table, errno != 0 ? errno : EIO);
}

void flush_table() {
  TableFile& table = session().table;
  if (!table_wanted()) return;
  errno = 0;
  if (std::fflush(table.file) != 0) fail(table, errno != 0 ? errno : EIO);
}

void use_table_file(std::FILE* file, const std::string& path) {
  TableFile& table = session().table;
  table = TableFile{file, path};
  // The buffer size must be set before the first write to the stream.
  std::setvbuf(table.file, nullptr, _IOFBF, kBlockBytes);
}

bool close_table() {
  TableFile& table = session().table;
  if (table.file == nullptr) return true;
  // Flushed before closing, so that a late write error sets `failed` in time for the close call
  // below.
  flush_table();
  std::string error;
  if (!close_stream_output(table.file, table.name, table.failed, error)) {
    std::cerr << "orbisduo: table " << shown(table.name) << ": " << error << "\n";
    table.failed = true;
    session().output_incomplete = true;
  }
  // Read before the reset, which clears the flag and makes a second close return true at once.
  const bool complete = !table.failed;
  table = TableFile{};
  return complete;
}

void make_table(std::vector<std::uint8_t>& table) {
  table.clear();
  if (session().table_maker != nullptr) session().table_maker(table);
}

}  // namespace vpc
