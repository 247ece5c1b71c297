// Interaction polling and paging, the same with a mouse and without.
#pragma once

// Non-blocking: has the user asked to stop or go on?
bool INTERAKTION();
// Blocks until a click or Enter, Escape or Space.
void WEITER();
// The page-turn wait between full screens, with the tick-mark pointer.
void WEITERBLAETTERN();

// What the user asks of a picture frozen for stepping, at one look that
// never waits: a step forward (Right or +) or back (Left or -), a click
// (CLICK_MOUSEX and CLICK_MOUSEY say where), the end of the pause, or
// nothing yet. The pause ends as INTERAKTION says: with a mouse on Enter,
// Escape or Space (other keys are read and dropped); without one on any
// other key, which is then handed on to the menus as if it still waited.
// Codes are compared as the menus compare them, so capital K and M step as
// Left and Right do.
enum class FrozenRequest { Nothing, Forward, Back, Click, Done };
FrozenRequest frozen_request();
