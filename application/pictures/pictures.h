// The application's built-in pictures, in the device's image format,
// compiled from the pixel-art sources beside this header.
#pragma once

#include <cstdint>

namespace pictures {

// Planet symbols: P<row><type>, row 0 Sun, 1 Venus, 2 Earth, 3 Mars or
// Planet A, 4 Planet B, 5 Mercury, 6 Jupiter, 7 Saturn; type 1 letter, 2
// astronomical sign, 3 filled disc.
extern const std::uint8_t P01[];
extern const std::uint8_t P02[];
extern const std::uint8_t P03[];
extern const std::uint8_t P11[];
extern const std::uint8_t P12[];
extern const std::uint8_t P13[];
extern const std::uint8_t P21[];
extern const std::uint8_t P22[];
extern const std::uint8_t P23[];
extern const std::uint8_t P31[];
extern const std::uint8_t P32[];
extern const std::uint8_t P33[];
extern const std::uint8_t P41[];
extern const std::uint8_t P42[];
extern const std::uint8_t P43[];
extern const std::uint8_t P51[];
extern const std::uint8_t P52[];
extern const std::uint8_t P53[];
extern const std::uint8_t P61[];
extern const std::uint8_t P62[];
extern const std::uint8_t P63[];
extern const std::uint8_t P71[];
extern const std::uint8_t P72[];
extern const std::uint8_t P73[];

// The logo of the procedure collection (71 x 79), with the globe that the
// splash screen turns in its upper left part.
extern const std::uint8_t LEHRKIST[];
// Two small shield emblems of the title screen (37 x 33 and 39 x 37).
extern const std::uint8_t BAY[];
extern const std::uint8_t HOH[];
// The title portrait (201 x 221).
extern const std::uint8_t ORBITANDUS[];

}  // namespace pictures
