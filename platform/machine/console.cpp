// Keyboard, delay and speaker on the machine's shared state.
#include "platform/interface/console.h"

#include "platform/machine/machine.h"
#include "platform/machine/pacing.h"
#include "platform/machine/speaker.h"

bool KeyPressed() {
  vpc::poll(vpc::Cost::KeyCheck);
  const vpc::Machine& m = vpc::machine();
  // A scan code still owed counts as a waiting key, even when the buffer is empty.
  return m.pending_scan.has_value() || !m.keys.empty();
}

char ReadKey() {
  vpc::Machine& m = vpc::machine();
  vpc::poll(vpc::Cost::KeyCheck);
  if (m.pending_scan) {
    char scan = static_cast<char>(*m.pending_scan);
    m.pending_scan.reset();
    return scan;
  }
  while (m.keys.empty()) {
    vpc::pacer().wait_for_input();
    vpc::poll(vpc::Cost::KeyCheck);
  }
  vpc::KeyPress key = m.keys.front();
  m.keys.pop_front();
  // Up, held as {0, 72}, returns 0 now and 72 on the next call, ahead of any key still in the
  // buffer.
  if (key.ch == 0) m.pending_scan = key.scan;
  return static_cast<char>(key.ch);
}

void Delay(unsigned ms) {
  // Widened before multiplying: in 32 bits the product would wrap from 4,294,968 ms on.
  vpc::pacer().delay(static_cast<std::int64_t>(ms) * 1000);
  vpc::carry_out_due_input();
}

void Sound(unsigned hz) {
  vpc::speaker_on(hz);
}

void NoSound() {
  vpc::speaker_off();
}

void MicroDelay(unsigned us) {
  // Unlike Delay, no due input is carried out after the hold.
  vpc::pacer().delay(us);
}

CalendarDate Today() {
  return vpc::backend().today();
}
