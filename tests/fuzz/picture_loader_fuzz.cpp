// Fuzz target for the picture loader: every input is written as a picture
// file and loaded onto a headless screen. The sanitizers watch the reads of
// the chunk buffer and the writes to the page; the loader must leave no
// buffer behind and the sound switch as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/picture_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/session/run.h"

namespace {

// A headless machine in graphics mode, working in a folder of its own.
class FuzzMachine {
 public:
  // A run whose start resets the toolkit.
  static vpc::RunOptions options() {
    vpc::RunOptions run;
    run.program.reset = [](std::string_view, std::optional<CalendarDate>, std::string_view) {
      reset_graphics_toolkit();
    };
    return run;
  }

  FuzzMachine() {
    std::string pattern = (std::filesystem::temp_directory_path() / "picture_fuzz_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::filesystem::current_path(folder_);
    INITGRAPHIK();
  }
  ~FuzzMachine() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  FuzzMachine(const FuzzMachine&) = delete;
  FuzzMachine& operator=(const FuzzMachine&) = delete;

 private:
  vpc::HeadlessBackend backend_;
  vpc::Run run_{backend_, options()};
  std::filesystem::path folder_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzMachine machine;
  std::FILE* file = std::fopen("fuzz.pic", "wb");
  if (file == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  const bool sound = TON_;
  GRAFLOAD("fuzz");
  if (GRAFP_ != nullptr || TON_ != sound || BILDLADENNICHTMOEGLICH) std::abort();
  return 0;
}
