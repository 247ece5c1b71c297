// The program entry: start-up, the application's global state, the restart
// loop with its two tiers of defaults, and the shutdown.
//
// Each pass of the restart loop is a fresh start: the medieval world picture,
// the title and splash screens, the restart defaults (model, optional
// planets, symbol type, clock, legend, time step), the per-model defaults of
// INITPARAMETER, the application screen, then the menu bar until the quit
// menu ends the loop.
#include <cstdio>
#include <string>
#include <vector>

#include "application/measurements.h"
#include "application/orbisduo.h"
#include "application/pictures/pictures.h"
#include "application/planet_choice.h"
#include "application/texts.h"
#include "application/time_marks.h"
#include "application/trace_record.h"
#include "graphics_toolkit/lehrgraf.h"
#include "graphics_toolkit/picture_loader.h"
#include "mouse_toolkit/globe_pictures.h"
#include "mouse_toolkit/interaction.h"
#include "mouse_toolkit/lehrmaus.h"
#include "platform/interface/console.h"
#include "platform/interface/data_files.h"
#include "platform/interface/graphics_device.h"

std::array<REAL, 4> R{};
std::array<REAL, 4> OM{};
std::array<REAL, 4> X{};
std::array<REAL, 4> Y{};
REAL T = 0;
REAL DT = 0;
REAL MA = 0;
REAL DT_SCHNELL = 0;
std::int16_t I = 0;
std::int16_t N = 0;
std::int16_t SIMULATIONSART = 0;
std::int16_t DARSTELLUNGSART = 0;
std::int16_t KOPFART = 0;
std::int16_t PUNKTART = 0;
std::int16_t DATEIART = 0;
std::int16_t ERKLAERUNGSART = 0;
std::int16_t XTAB = 0;
std::int16_t YTAB = 0;
std::int16_t DYTAB = 0;
std::int16_t XUHR = 0;
std::int16_t YUHR = 0;
bool ECK = false;
bool BAHNEN = false;
bool NETZ = false;
bool PLANETEN = false;
bool VENUS_ = false;
bool MARS_ = false;
bool UHR = false;
bool LEGENDE = false;
char CH = 0;
std::optional<CalendarDate> sky_date;

namespace {

// The application's own copies of the driver and font it registers.
const BgiDriver application_driver = EGAVGA_driver;
const BgiFont application_triplex = Triplex_font;

// One Earth year has 1461 steps of the default quarter day.
constexpr REAL kDefaultStep = 1.0 / 1461.0;

// The date given at the start (--date, the page's ?date=), if any, and the
// planets (--planets, ?planets=).
std::optional<CalendarDate> g_start_date;
PlanetChoice g_start_planets;

// For whoever installed the program, one line on standard error beside the
// notice on the screen: where the picture file was looked for.
void report_missing_picture() {
  std::string line = "orbisduo: welt1.pic not found in ";
  const std::vector<std::string> folders = vpc::searched_folders();
  for (std::size_t i = 0; i < folders.size(); ++i) line += (i == 0 ? "" : ", ") + folders[i];
  std::fprintf(stderr, "%s\n", line.c_str());
}

// The same for a picture file that is there but empty or damaged: its
// folder and what is wrong with it.
void report_damaged_picture() {
  constexpr const char* kName = "welt1.pic";
  const std::string path = vpc::find_data_file(kName);
  const std::string folder = path.find('/') == std::string::npos ? vpc::searched_folders().front()
                                                                 : path.substr(0, path.rfind('/'));
  std::fprintf(stderr, "orbisduo: %s in %s: %s\n", kName, folder.c_str(), picture_fault.c_str());
}

}  // namespace

void INITPARAMETER() {
  N = 3;
  SIMULATIONSART = 1;
  DARSTELLUNGSART = 1;
  KOPFART = 1;
  ERKLAERUNGSART = 1;
  INITKOORDINATEN();
  ECK = false;
  BAHNEN = true;
  NETZ = true;
  PLANETEN = false;
  TON_ = true;
  MENUENDE = false;
}

void reset_program(std::string_view language, std::optional<CalendarDate> start_date,
                   std::string_view planets) {
  reset_graphics_toolkit();
  reset_mouse_toolkit();
  R = OM = X = Y = {};
  T = DT = MA = DT_SCHNELL = 0;
  I = N = SIMULATIONSART = DARSTELLUNGSART = KOPFART = PUNKTART = DATEIART = ERKLAERUNGSART = 0;
  XTAB = YTAB = DYTAB = XUHR = YUHR = 0;
  ECK = BAHNEN = NETZ = PLANETEN = VENUS_ = MARS_ = UHR = LEGENDE = false;
  CH = 0;
  sky_date.reset();
  PLANETP = {};
  for (PicturePointer* symbol : {&P01P, &P02P, &P03P, &P11P, &P12P, &P13P, &P21P,  &P22P, &P23P,
                                 &P31P, &P32P, &P33P, &P41P, &P42P, &P43P, &P51P,  &P52P, &P53P,
                                 &P61P, &P62P, &P63P, &P71P, &P72P, &P73P, &LEHRP, &BAYP, &HOHP})
    *symbol = nullptr;
  orbit_model = 0;
  orbit_planets = {};
  orbit_starts = 0;
  orbit_day.reset();
  reset_measurements();
  reset_measurement_table();
  reset_trace_record();
  reset_time_marks();
  const Texts* texts = find_language(language);
  use_language(texts != nullptr ? *texts : kGermanTexts);
  g_start_date = start_date;
  g_start_planets = parse_planets(planets).value_or(kDefaultPlanets);
  real_planets = g_start_planets;
}

void restart_defaults() {
  DATEIART = g_start_date ? 2 : 1;
  sky_date = g_start_date;
  real_planets = g_start_planets;
  VENUS_ = true;
  MARS_ = true;
  PUNKTART = 2;
  UHR = false;
  LEGENDE = true;
  measurements_shown = false;
  time_marks_shown = false;
  XUHR = 280;
  YUHR = 400;
  DT = kDefaultStep;
}

void INITANWENDUNG() {
  BLAU();
  WELTDEFINIEREN();
  PLANETENLEGENDE(LEGENDE);
  UHRRAHMEN(UHR);
}

void ORBISDUO() {
  // The picture units and the mouse toolkit come up first.
  PK1P = pictures::PK1;
  PK2P = pictures::PK2;
  LEHRMAUS_START();
  ORBITANDUSP = pictures::ORBITANDUS;

  if (RegisterBGIdriver(&application_driver) < 0) std::puts("graphikfehler");
  if (RegisterBGIfont(&application_triplex) < 0) std::puts("Vektorzeichensatz");
  std::fflush(stdout);
  INITGRAPHIK();
  INITMOUSE();
  INITSPRITES();
  hand_texts_to_toolkits();
  start_table();

  do {
    GRAFLOAD("welt1");
    if (BILDLADENNICHTMOEGLICH) {
      report_missing_picture();
      TON_ = true;
      WARNTON();
      TEXTAUSGABE(200, 240, cp437(texts().picture_missing));
      Delay(2000);
    } else {
      if (!picture_fault.empty()) report_damaged_picture();
      SetTextStyle(TriplexFont, VertDir, 4);
      SETAKCOLOR(LightRed);
      OutTextXY(590, 20, cp437(texts().picture_caption));
      SetTextStyle(DefaultFont, HorizDir, 1);
      SETAKCOLOR(White);
      WEITERBLAETTERN();
    }
    KOPF();

    restart_defaults();
    ENDE = false;
    INITPARAMETER();
    INITANWENDUNG();
    do {
      KOPFLEISTENMENU();
    } while (!MENUENDE);
  } while (!ENDE);

  ENDEGRAPHIK();
}
