// The PC speaker: a square wave on the host (unless muted), and every change
// told to the machine's operator, which keeps the sound log.
#pragma once

namespace vpc {

void speaker_on(unsigned hz);
void speaker_off();

}  // namespace vpc
