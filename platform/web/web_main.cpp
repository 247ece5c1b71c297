// PLATFORM: browser. The program entry of the web build: the virtual PC on
// the web back end. There is no command line; the picture file lies in the
// page's own file system, embedded at build time.
#include <memory>

#include "application/orbisduo.h"
#include "platform/machine.h"
#include "platform/web/web_backend.h"

int main() {
  vpc::reset_machine();
  const std::unique_ptr<vpc::Backend> backend = vpc::make_web_backend();
  vpc::attach_backend(backend.get());
  ORBISDUO();
  vpc::speaker_off();
  backend->end_program(0);
}
