// Keyboard, delay and speaker of the virtual PC.
#pragma once

// True when a key is waiting; never waits, leaves the key for ReadKey.
bool KeyPressed();
// Waits for a key and returns its byte; a key without a character gives 0
// first and its scan code on the next call.
char ReadKey();
void Delay(unsigned ms);
void Sound(unsigned hz);
void NoSound();

// A hold of `us` microseconds, for tones that change faster than Delay can
// count (the warning sweep).
void MicroDelay(unsigned us);
