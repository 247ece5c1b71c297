// Interaction polling and paging, the same with a mouse and without.
#pragma once

// Non-blocking: has the user asked to stop or go on?
bool INTERAKTION();
// Blocks until a click or Enter, Escape or Space.
void WEITER();
// The page-turn wait between full screens, with the tick-mark pointer.
void WEITERBLAETTERN();
