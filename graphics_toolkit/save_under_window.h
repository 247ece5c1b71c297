// A framed, erased window over the screen that vanishes without trace.
#pragma once

// EIN = 1 opens the window (XU, YU)-(XO, YO) and leaves the viewport on it;
// any other value closes it and puts the saved area back at (XU, YU).
void FENSTER(int XU, int YU, int XO, int YO, int EIN);
