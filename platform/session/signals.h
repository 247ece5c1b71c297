// SIGINT, SIGTERM and SIGHUP end the program in order: the handler only
// notes the signal, and every poll and every wait of a back end passes
// end_if_signalled, which unwinds the program with exit code 128 + the
// signal's number (so the window closes and the sound log ends whole).
#pragma once

namespace vpc {

// Writes that fail come back as errors the outputs report (a file at the
// size limit, a pipe without a reader) instead of ending the process
// without a word: SIGXFSZ and SIGPIPE ignored. Called first of all.
void ignore_write_signals();

// Installs the handlers. A second signal of a kind ends the process at once.
void catch_ending_signals();

// The signal that asked the program to end, 0 when none has.
int ending_signal();

// Ends the program with 128 + the signal's number when one has come.
void end_if_signalled();

}  // namespace vpc
