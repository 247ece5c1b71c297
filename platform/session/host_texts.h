// What the virtual PC itself says to the user, in the program's language:
// the speed in the window's title and on the page, and the lines with which
// F12, Shift+F12 and Alt+F12 report where they saved, or why they could not,
// and the names of those files. Messages about the command line, the script and
// the sound device stay in English, for those who start the program from a
// terminal.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/backend.h"

namespace vpc {

struct HostTexts {
  // The code of --lang and of the page's ?lang=.
  std::string_view code;
  // The speed in the title: "Tempo 50 %".
  std::string_view speed;
  // What F12, Shift+F12 and Alt+F12 save, as the feedback names them.
  std::string_view screenshot;
  std::string_view worksheet;
  std::string_view table;
  // The worksheet picture's file name ends in this before ".png".
  std::string_view worksheet_suffix;
  // The feedback, with %1 for what was saved and %2 for the path; a failure
  // with %1, the folder %2 and the reason %3, and the way out of a folder
  // that cannot be written (a read-only home).
  std::string_view saved;
  std::string_view not_saved;
};

// The texts of the language with this code; German for any other.
const HostTexts& host_texts_for(std::string_view code);

// The texts in use: German until the start chooses the program's language.
const HostTexts& host_texts();
void use_host_language(std::string_view code);

// A name or a text of the user's (a path, a script's word) as a message on a
// terminal shows it: a control byte, a byte of no UTF-8 character and a C1
// control as \xHH, so that no message acts on the terminal and a NUL cuts
// none short; everything else as it is.
std::string shown(std::string_view text);

// The feedback lines in the language in use, without the program's name.
std::string saved_line(Saved what, const std::string& path);
std::string not_saved_line(Saved what, const std::string& dir, const std::string& reason);

// "orbisduo" at 100 %, else "orbisduo - Tempo 50 %" or "orbisduo - Tempo max"
// (in English "Speed 50 %").
std::string speed_title(int speed);
// "Tempo 100 %", "Tempo max": the speed as the browser page shows it.
std::string speed_label(int speed);

// The speed in the host's title and beside its speed buttons: at the start
// of a run and at every step (platform/session/host_actions.cpp).
void show_host_speed();

}  // namespace vpc
