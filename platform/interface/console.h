// Keyboard, delay, speaker and calendar of the virtual PC.
#pragma once

#include <compare>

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

// A day of the (proleptic Gregorian) calendar.
struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  auto operator<=>(const CalendarDate&) const = default;
};

// The date of the host's calendar today, as its back end keeps it (the
// headless one the date it was given); costs the virtual PC nothing.
CalendarDate Today();
