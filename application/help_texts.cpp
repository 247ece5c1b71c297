// The help menu and its texts. The menu hangs at the right end of the menu
// bar; its separators are ordinary lines, so choosing one shows the menu
// again at once with the separator highlighted. Each text is a fixed page of
// lines shown in a text window at x = 10 that ends near the bottom of the
// screen; lines 0 to the last line shown are padded to one length, and the
// length of line 1 sets the window's width.
#include "application/help_texts.h"

#include <array>
#include <string_view>

#include "application/choice_loop.h"
#include "application/orbisduo.h"
#include "mouse_toolkit/mouse_menus.h"
#include "mouse_toolkit/text_windows.h"
#include "platform/code_page_437.h"

namespace {

// Grundfunktion: the two models and the two views.
constexpr std::array<std::string_view, 16> kGrundfunktion = {
    "                                                                          ",
    " Es stehen zwei Modelle zur Verfügung: Ein  vereinfachtes Planetensystem  ",
    " mit  fiktiven Planeten im  Abstandsverhältnis von 1:2:4  zur Sonne, wo-  ",
    " bei der Erde der Abstand r = 1 AE zugeordnet wird.                       ",
    " Im zweiten Modell werden die Planeten Venus, Erde und Mars mit den Bahn- ",
    " radien von  0.723 AE , 1.000 AE  und  1.52 AE  auf idealisierten Kreis-  ",
    " bahnen vorgegeben. Die Umlaufzeiten bzw. Winkelgeschwindigkeiten werden  ",
    " in beiden Fällen aus den Radien über das dritte Keplergesetz berechnet.  ",
    "                                                                          ",
    " Die Ortspositionen der drei Planeten werden laufend berechnet.           ",
    " Das heliozentrische System, mit der Sonne im Zentrum und den 3 Planeten, ",
    " die diese auf idealisierten Kreisbahnen umlaufen, wird im linken Fenster ",
    " dargestellt.                                                             ",
    " Synchron dazu werden im rechten Fenster die Positionen relativ zur Erde  ",
    " als geozentrisches System gezeichnet.                                    ",
    "                                                                          ",
};

// Unterricht 1: the program in class.
constexpr std::array<std::string_view, 14> kUnterricht1 = {
    "                                                                            ",
    " Es ist sinnvoll, zunächst die  Bahnbewegungen im Schnellauf zu verfolgen,  ",
    " über die Option TIMING kann die  Bewegung  der Rechnergeschwindigkeit an-  ",
    " gepaßt werden.                                                             ",
    " Der normale Simulationslauf ermöglicht  danach die Erzeugung von Bahn-     ",
    " spuren. Einzelne Planeten können durch  Symbole gekennzeichnet oder ganz   ",
    " ausgeblendet werden.                                                       ",
    " Läßt man die Verbindungslinien der 4 ( oder auch weniger ) Himmelskörper   ",
    " einzeichnen, so ergeben sich jeweils kongruente Vierecke.                  ",
    "                                                                            ",
    " Heliozentrische und geozentrische Beschreibung  sind  mathematisch gleich- ",
    " wertig. Im Sinne der Physik, die Systeme möglichst einfach und transparent ",
    " beschreiben will, ist das  heliozentrische System jedoch übersichtlicher.  ",
    "                                                                           ",
};

// Unterricht 2: the visibility of Venus and Mars.
constexpr std::array<std::string_view, 11> kUnterricht2 = {
    "                                                                         ",
    " Betrachten wir nur die Stellung von  Sonne und  Venus aus Sicht eines   ",
    " Erdbeobachters, so bedeutet eine gegenüber der Erde -> Sonne Richtung   ",
    " rechtsstehende Venus eine Sichtbarkeit am Morgenhimmel (Morgenstern),   ",
    " eine linksstehende Venus die Beobachtbarkeit am Abendhimmel.            ",
    " Obere und untere Konjunktion werden veranschaulicht.                    ",
    "                                                                         ",
    " Analoges gilt für den Mars, der Mitternacht-Morgen bzw. Abend-Mitter-   ",
    " nacht beobachtet werden kann. In Opposition (Sonne-Erde-Mars) und in    ",
    " Konjunktion (Mars-Sonne-Erde) wird aus dem Dreieck eine Linie.          ",
    "                                                                         ",
};

// Koordinaten: the core routine that computes the positions.
constexpr std::array<std::string_view, 11> kKoordinaten = {
    "                                                                           ",
    "  Kernprogramm ORBISDUO I       3  Planetenkreisbahnen r[i] und om[i]      ",
    "                                                                           ",
    "  procedure berechnekoordinaten;                                           ",
    "     begin                                                                 ",
    "        for i:=1 to 3 do                                                   ",
    "           begin                                                           ",
    "             x[i]:=r[i]*cos(om[i]*t); y[i]:=r[i]*sin(om[i]*t);             ",
    "           end;                                                            ",
    "     end;                                                                  ",
    "                                                                           ",
};

// Darstellung: the core routine that draws both world views.
constexpr std::array<std::string_view, 16> kDarstellung = {
    "                                                                           ",
    "  Kernprogramm ORBISDUO II  Darstellung         i=0 : Sonne   i=2 : Erde   ",
    "                                                i=1 : Venus   i=3 : Mars   ",
    "  procedure zeichnebahnpunkte;                                             ",
    "     begin  for i:=0 to 3 do                                               ",
    "             begin                                                         ",
    "              punkt(x[i],y[i],welt1,1); punkt(x[i]-x[2],y[i]-y[2],welt2,1);",
    "              (* heliozentrisch           geozentrisch                  *) ",
    "             end;                                                          ",
    "     end;                                                                  ",
    "                                                                           ",
    "                                                                           ",
    " Anmerkung: Der Befehl PUNKT(X,Y,WELT,FARBE) ist ein Befehl aus der Pro-   ",
    " zedursammlung LEHRKIST des Autors, der einen Punkt P( x, y) in das mit    ",
    " WELT bezeichnete Koordinatensystem zeichnet.                              ",
    "                                                                           ",
};

// Programm-Info.
constexpr std::array<std::string_view, 17> kProgrammInfo = {
    "                                                                           ",
    " ORBISDUO - drei Planeten, heliozentrisch und geozentrisch gesehen         ",
    " Das Programm bewegt drei Planeten auf idealisierten Kreisbahnen um die    ",
    " Sonne. Das linke Fenster zeigt das heliozentrische System mit der Sonne   ",
    " im Zentrum, das rechte dieselbe Bewegung relativ zur Erde.                ",
    " Zwei Modelle: das vereinfachte System mit den Bahnradien 1:2:4 (Erde,     ",
    " Planet A, Planet B) und das reale System mit Venus, Erde und Mars.        ",
    " Bedienung: Die Pfeiltasten wählen in der Menüleiste und in den Menüs,     ",
    " Enter bestätigt, Esc verläßt ein Menü ohne Auswahl. Mit der Maus zeigt    ",
    " man auf einen Menüpunkt und wählt ihn mit einem Klick.                    ",
    " Enter, Esc, die Leertaste oder ein Mausklick halten einen Lauf an und     ",
    " schließen die Textfenster. Ohne Maus geht alles über die Tastatur.        ",
    " Den Zeitschritt (0.01 bis 10 Tage) stellt der Menüpunkt Timing ein.       ",
    "                                                                           ",
    " Lizenz: MIT. Nutzung, Kopie, Änderung und Weitergabe sind frei, solange   ",
    " der Lizenzhinweis erhalten bleibt. Ohne jede Gewährleistung.              ",
    "                                                                           ",
};
template <std::size_t N>
ARTEINGABESTRING to_lines(const std::array<std::string_view, N>& text) {
  static_assert(N <= 17);
  ARTEINGABESTRING lines{};
  for (std::size_t i = 0; i < N; ++i) lines[i] = cp437(text[i]);
  return lines;
}

}  // namespace

ARTEINGABESTRING help_text_lines(int menu_line) {
  switch (menu_line) {
    case 1:
      return to_lines(kGrundfunktion);
    case 2:
      return to_lines(kUnterricht1);
    case 3:
      return to_lines(kUnterricht2);
    case 5:
      return to_lines(kKoordinaten);
    case 6:
      return to_lines(kDarstellung);
    case 8:
      return to_lines(kProgrammInfo);
    default:
      return ARTEINGABESTRING{};
  }
}

void HILFEMENU() {
  ARTEINGABESTRING lines{};
  lines[0] = " Hilfe           ";
  lines[1] = " Grundfunktion   ";
  lines[2] = " Unterricht 1    ";
  lines[3] = " Unterricht 2    ";
  lines[4] = " --------------- ";
  lines[5] = " Koordinaten     ";
  lines[6] = " Darstellung     ";
  lines[7] = " --------------- ";
  lines[8] = " Programm-Info   ";
  const int line = choice_loop(ERKLAERUNGSART, lines_of({1, 2, 3, 5, 6, 8}), [&](int highlighted) {
    return MFELDEINGABE(498, 1, 8, highlighted, lines);
  });
  switch (line) {
    case 0:
      break;
    case 1:
      ERKLAERUNG0();
      break;
    case 2:
      ERKLAERUNG3();
      break;
    case 3:
      ERKLAERUNGP();
      break;
    case 5:
      ERKLAERUNG1();
      break;
    case 6:
      ERKLAERUNG2();
      break;
    default:
      INFORMATION();
      break;
  }
}

void ERKLAERUNG0() {
  MTEXTFENSTER(10, 280, 15, help_text_lines(1));
}

void ERKLAERUNG3() {
  MTEXTFENSTER(10, 300, 13, help_text_lines(2));
}

void ERKLAERUNGP() {
  MTEXTFENSTER(10, 342, 10, help_text_lines(3));
}

void ERKLAERUNG1() {
  MTEXTFENSTER(10, 342, 10, help_text_lines(5));
}

void ERKLAERUNG2() {
  MTEXTFENSTER(10, 280, 15, help_text_lines(6));
}

void INFORMATION() {
  MTEXTFENSTER(10, 270, 16, help_text_lines(8));
}
