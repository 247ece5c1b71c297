// The record of what stays in the world windows: every pixel that the trace
// points and the time marks changed since the windows were last drawn, step
// by step, with the colour it had before. From it a frozen run takes its
// last steps back, and a run that went to a moment without drawing shows at
// once the windows it would have drawn.
//
// The record knows what it changed, not what lies beneath: the windows'
// background (the grid, the axes, the central bodies) is drawn once more on
// the hidden page when a pixel goes back to it, and read from there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics_toolkit/world_coordinates.h"

// Nothing recorded and nothing drawn for the record alone, as at a fresh
// start.
void reset_trace_record();
// The world windows were drawn anew: nothing recorded.
void record_new_screen();
// The central bodies were drawn again, perhaps in another symbol type: what
// lies beneath the traces is read again when next needed.
void record_background_changed();
// What is drawn from now on belongs to the step at the moment `t` years.
void record_step(REAL t);
// A pixel of a trace or a mark, as its world's plot area has it (the
// column and row of PUNKT's mapping; one outside the area is not drawn).
void record_pixel(std::uint8_t world, int column, int row, std::uint8_t colour);
// While true the steps' traces and marks go into the record alone, to be
// shown at once by show_recorded.
extern bool record_only;
// The record reaches back to the moment `t`: no step at or before it was
// let go to keep the record's size.
bool record_reaches(REAL t);
// Every pixel that a step after the moment `t` changed gets its colour back
// from before, on the screen and in the record.
void take_back_after(REAL t);
// Both plot areas as the record has them, drawn at once.
void show_recorded();
// How many pixel changes the record holds.
std::size_t recorded_changes();
