/*
 * Keeps the current tone, 0 for silence, and passes only real changes to the operator and, unless
 * muted, the host.
 */
#include "platform/machine/speaker.h"

#include "platform/machine/machine.h"
#include "platform/machine/pacing.h"

namespace vpc {

void speaker_on(unsigned hz) {
  Machine& m = machine();
  if (hz == 0 || hz == m.tone_hz) return;
  // Only for a tone out of silence, so tested before the new pitch is stored.
  if (m.tone_hz == 0) pacer().tone_started();
  m.tone_hz = hz;
  if (!has_backend()) return;
  machine_operator().speaker_changed(hz);
  if (!m.muted) backend().start_tone(hz);
}

void speaker_off() {
  Machine& m = machine();
  if (m.tone_hz == 0) return;
  m.tone_hz = 0;
  if (!has_backend()) return;
  machine_operator().speaker_changed(0);
  if (!m.muted) backend().stop_tone();
}

}  // namespace vpc
