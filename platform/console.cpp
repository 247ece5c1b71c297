// Keyboard, delay and speaker on the machine's shared state.
#include "platform/console.h"

#include <iostream>

#include "platform/machine.h"

bool KeyPressed() {
  vpc::poll();
  const vpc::Machine& m = vpc::machine();
  return m.pending_scan.has_value() || !m.keys.empty();
}

char ReadKey() {
  vpc::Machine& m = vpc::machine();
  vpc::poll();
  if (m.pending_scan) {
    char scan = static_cast<char>(*m.pending_scan);
    m.pending_scan.reset();
    return scan;
  }
  while (m.keys.empty()) {
    // With no key queued, the wait ends when the script's next command is due; with no command
    // left, a run bounded by its script ends with code 3, and any other waits on the host.
    if (auto due = vpc::next_command_due_us()) {
      vpc::backend().wait_for_input(*due);
    } else if (vpc::session().bounded_by_script) {
      std::cerr << "orbisduo: input script ended\n";
      vpc::backend().end_program(3);
    } else {
      vpc::backend().wait_for_input(-1);
    }
    vpc::poll();
  }
  vpc::KeyPress key = m.keys.front();
  m.keys.pop_front();
  // The key has left the buffer, so its scan code is kept aside: Up gives 0 now and 72 at the next
  // call, ahead of any queued key.
  if (key.ch == 0) m.pending_scan = key.scan;
  return static_cast<char>(key.ch);
}

void Delay(unsigned ms) {
  // Widened first, since from 4294968 ms on the product would not fit 32 bits.
  vpc::backend().sleep_us(static_cast<std::int64_t>(ms) * 1000);
  vpc::run_due_commands();
}

void Sound(unsigned hz) {
  vpc::speaker_on(hz);
}

void NoSound() {
  vpc::speaker_off();
}

void MicroDelay(unsigned us) {
  vpc::backend().sleep_us(us);
}
