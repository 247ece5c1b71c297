// The graphics toolkit LEHRGRAF: graphics mode, colours, sounds, blocks, text
// and number output, the confirming-key wait, and the toolkit's public state,
// which the other modules read and write directly.
//
// Between two toolkit calls the device is left in the standing settings:
// colour AKCOLOR, fill EmptyFill with 0 (Bar erases), default 8 x 8 font
// horizontal size 1, solid lines, copy mode, background BKCOLOR, full-screen
// viewport with clipping.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics_toolkit/world_coordinates.h"

// Texts of the toolkit are code page 437 byte strings of up to 80 characters.
using STRING80 = std::string;
inline constexpr std::size_t kString80 = 80;

// A save-under or chunk buffer: a heap block owned by the operation that
// took it until its closing call releases it.
using ImageBuffer = std::unique_ptr<std::uint8_t[]>;

extern std::uint8_t AKCOLOR;
extern std::uint8_t BKCOLOR;
extern std::uint8_t UECOLOR;
extern std::uint8_t AKCOLORALT;
extern bool TON_;
extern bool ENDE;
extern bool MENUENDE;
extern bool MOMENTAN;
extern char CH_;
// Boxes of the six menu-bar titles, indexed 1..6.
extern std::array<R_INTE, 7> KOPFBOX;
extern std::int16_t EINGABEFARBE;
extern bool BILDLADENNICHTMOEGLICH;
// What was wrong with the last picture file opened: "empty", or its damage
// ("damaged, it ends inside a chunk"); empty when it was read whole or was
// not there.
extern std::string picture_fault;

extern ImageBuffer MENUP_;
extern std::uint32_t MENUSIZE_;
extern ImageBuffer TEXTEINP_;
extern std::uint32_t TEXTEINSIZE_;
extern ImageBuffer GRAFP_;
extern std::uint32_t GRAFSIZE_;
extern ImageBuffer FENSTERP_;
extern std::uint32_t FENSTERSIZE_;

// Built-in pictures: the toolkit's button, and those of the picture units.
extern const std::uint8_t* BALK1P;
extern const std::uint8_t* ORBITANDUSP;
extern const std::uint8_t* PK1P;
extern const std::uint8_t* PK2P;

// Every global of the toolkit as a fresh start leaves it, at the start of
// each run: no run inherits a colour, a flag or a buffer of the one before.
void reset_graphics_toolkit();

void INITGRAPHIK();
void ENDEGRAPHIK();
void CLS();
void SETAKCOLOR(std::uint8_t FARBE);
void BEEP();
void WARNTON();
void BLOCK(int XA, int YA, int X, int Y, std::uint8_t FARBE);
void FARBBLOCK(int XA, int YA, int X, int Y, std::uint8_t FARBE);
void RECHTECK(int X1, int Y1, int X2, int Y2, int FARBE);
void ZAHLAUSGABE(int XPOS, int YPOS, REAL X, std::uint8_t AS, std::uint8_t NS);
void TEXTAUSGABE(int XPOS, int YPOS, STRING80 X);
void TEXTINVERSE(int XPOS, int YPOS, STRING80 X);
void TEXTGROSSINVERSE(int XPOS, int YPOS, STRING80 X);
void TASTE();

// X in fixed point with `decimals` digits (halves rounded away from zero),
// right-aligned in at least `width` characters; at most 20 characters, so a
// value that needs more gives a text of 21 '?' that no field can hold.
std::string format_fixed(REAL X, int width, int decimals);
