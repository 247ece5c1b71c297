// The application as a fresh pass of the restart loop leaves it, for tests
// that start from the application screen.
#pragma once

#include <cstdint>

// The symbol images, the restart defaults (with `model` as DATEIART), the
// per-model defaults and the application screen drawn.
void start_application(std::int16_t model = 1);
