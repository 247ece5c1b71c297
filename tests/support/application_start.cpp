/*
 * Puts `model` over the restart defaults before the parameters and the screen are set up.
 */
#include "tests/support/application_start.h"

#include "application/orbisduo.h"
#include "graphics_toolkit/lehrgraf.h"

void start_application(std::int16_t model) {
  INITSPRITES();
  restart_defaults();
  DATEIART = model;
  ENDE = false;
  INITPARAMETER();
  INITANWENDUNG();
}
