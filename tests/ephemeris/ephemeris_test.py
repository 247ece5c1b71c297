#!/usr/bin/env python3
"""The real system at a date against an established ephemeris.

Runs the program headless with --date FIRST, --planets INNER,OUTER and
--table: one run of steps of a day, which stops by itself at the end of
2100-12-31. Compares its table from FIRST to LAST with Debian's python3-ephem:
  - the run: its header and comment line, its first and last day, a row a
    day;
  - the heliocentric longitudes of the two planets and the Earth;
  - the elongations of both planets (the angle at the Earth between the Sun
    and the planet), their distances from the Earth and the lit fraction of
    their discs, every ten days;
  - every event the table's last column names, against the ephemeris's, one
    for one: the conjunctions (inferior and superior for the inner planet)
    and the outer planet's oppositions and quadratures, the stationary
    points, where the table's geocentric longitudes say; the inner planet's
    greatest elongations, where the table's elongations say, with their
    angle.
Prints the largest difference of each kind beside what it may be.
usage: ephemeris_test.py ORBISDUO_BINARY [INNER,OUTER FIRST LAST]
(default: venus,mars 1900-01-01 2100-12-31)
Exits 77 (skipped) where python3-ephem is not installed.
"""
import math
import os
import subprocess
import sys
import tempfile

try:
    import ephem
except ImportError:
    print("python3-ephem is not installed (scripts/install-deps --test installs it): "
          "the comparison with an ephemeris is skipped")
    sys.exit(77)

# The run's range: the dates the program shows.
RANGE_END = ("1900-01-01", "2100-12-31")
HOURS = 1 / 24

# What each comparison may differ by: (name, unit, tolerance).
LONGITUDE = ("heliocentric longitude", "degrees", 0.05)
# Jupiter and Saturn pull on each other; their mean elements leave out the
# swings that makes, a few tenths of a degree over the centuries.
LONGITUDE_OF_PLANET = {"Jupiter": 0.25, "Saturn": 0.25}
ELONGATION = ("elongation", "degrees", 0.5)
DISTANCE = ("distance from the Earth", "%", 1.0)
ILLUMINATED = ("lit fraction", "%", 1.0)
# The events: the tolerance of their moment in days, by kind and planet;
# a greatest elongation's angle too. Jupiter and Saturn, far and slow, have
# their events placed less sharply by the mean elements: within a day, their
# stations within three.
CONJUNCTION_DAYS = {"Mercury": 1.3 * HOURS, "Venus": 1.3 * HOURS, "Mars": 1.3 * HOURS,
                    "Jupiter": 1.0, "Saturn": 1.0}
QUADRATURE_DAYS = {"Mars": 6 * HOURS, "Jupiter": 1.0, "Saturn": 1.0}
STATION_DAYS = {"Mercury": 2.0, "Venus": 2.0, "Mars": 2.0, "Jupiter": 3.0, "Saturn": 3.0}
GREATEST_DAYS = 1.0
GREATEST_ANGLE = 0.3

# The table's columns (--lang en: commas and decimal points), of the inner
# planet (0) and the outer one (1).
T_DAYS, DATE = 0, 1
EARTH_X, EARTH_Y = 2, 3
PLANET_X, PLANET_Y = (4, 6), (5, 7)
SUN_GEO_X, SUN_GEO_Y = 8, 9
ELONGATION_OF = (14, 15)
DISTANCE_OF = (18, 19)
LONGITUDE_OF = (20, 21)
ILLUMINATED_OF = (22, 23)
EVENTS = 24
COLUMNS = 25

# Through the title screens to the menu bar (no mouse: the key that ends the
# splash screen stays for the bar, which ignores a letter). Timing: a step of
# one day. Simulation Neu; the run stops by itself at the end of the range,
# a key releases it.
SCRIPT = ("wait 500\nkey Space\nwait 3100\nkey a\nwait 200\n"
          "key Left\nkey Left\nkey Enter\nwait 100\ntype 1\nkey Enter\nwait 100\n"
          "key Home\nkey Right\nkey Enter\nkey Enter\n"
          "wait 20000\nkey a\nwait 100\nquit\n")


def run_table(binary, folder, planets, first):
    """The header, the comment lines and the rows of the run, as texts."""
    script_path = os.path.join(folder, "run.script")
    table_path = os.path.join(folder, "run.csv")
    with open(script_path, "w") as f:
        f.write(SCRIPT)
    result = subprocess.run(
        [binary, "--headless", "--no-mouse", "--speed", "max", "--lang", "en", "--date", first,
         "--planets", ",".join(p.lower() for p in planets), "--table", table_path,
         "--script", script_path],
        cwd=folder, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("orbisduo --date %s ended with %d: %s" % (first, result.returncode, result.stderr))
    comments, rows = [], []
    with open(table_path) as f:
        header = next(f).rstrip("\n")
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("#"):
                comments.append(line)
            elif line:
                rows.append(line.split(","))
    return header, comments, rows


def julian_day(iso):
    """The Julian day of 0h (UT) of an ISO date."""
    return ephem.julian_date(ephem.Date(iso.replace("-", "/")))


def ephem_date(jd):
    return ephem.Date(jd - 2415020.0)


def iso(jd):
    return ephem_date(jd).datetime().strftime("%Y-%m-%d")


def turn(degrees):
    return degrees % 360


def difference(a, b):
    """a - b in degrees, -180 to 180."""
    return (a - b + 180) % 360 - 180


class Sky:
    """The ephemeris's planets, as seen from the Earth."""
    BODIES = {"Mercury": ephem.Mercury, "Venus": ephem.Venus, "Mars": ephem.Mars,
              "Jupiter": ephem.Jupiter, "Saturn": ephem.Saturn}

    def at(self, planet, jd):
        d = ephem_date(jd)
        body, sun = self.BODIES[planet](d), ephem.Sun(d)
        return body, sun, d

    def from_sun(self, planet, jd):
        """The planet's geocentric ecliptic longitude less the Sun's."""
        body, sun, d = self.at(planet, jd)
        return difference(math.degrees(ephem.Ecliptic(body, epoch=d).lon),
                          math.degrees(ephem.Ecliptic(sun, epoch=d).lon))

    def longitude(self, planet, jd):
        body, _, d = self.at(planet, jd)
        return math.degrees(ephem.Ecliptic(body, epoch=d).lon)

    def elongation(self, planet, jd):
        return math.degrees(abs(self.at(planet, jd)[0].elong))


def zero(f, low, high):
    """The moment in [low, high] where f changes its sign, by halving."""
    side = f(low) < 0
    for _ in range(40):
        middle = (low + high) / 2
        if (f(middle) < 0) == side:
            low = middle
        else:
            high = middle
    return (low + high) / 2


def ephemeris_events(sky, planets, first_jd, last_jd):
    """Every event of the inner and the outer planet in the ephemeris, by
    kind: lists of (Julian day, angle)."""
    events = {}

    def add(kind, jd, angle=None):
        if first_jd < jd <= last_jd:
            events.setdefault(kind, []).append((jd, angle))

    # A day before the first, so that an event on the first day is found too.
    base = first_jd - 1
    days = int(last_jd - base) + 1
    inner, outer = planets
    for planet in planets:
        from_sun = [sky.from_sun(planet, base + i) for i in range(days + 1)]
        longitude = [sky.longitude(planet, base + i) for i in range(days + 1)]
        elongation = [sky.elongation(planet, base + i) for i in range(days + 1)]
        targets = [(0, "conjunction")]
        if planet == outer:
            targets += [(180, "opposition"), (90, "eastern quadrature"),
                        (-90, "western quadrature")]
        for target, kind in targets:
            offset = [difference(a, target) for a in from_sun]
            for i in range(days):
                if (offset[i] < 0) != (offset[i + 1] < 0) and abs(offset[i + 1] - offset[i]) < 90:
                    jd = zero(lambda t: difference(sky.from_sun(planet, t), target),
                              base + i, base + i + 1)
                    name = kind
                    if planet == inner:
                        inferior = sky.at(planet, jd)[0].earth_distance < 1
                        name = ("inferior " if inferior else "superior ") + kind
                    add(name + " " + planet, jd)
        # Stations where the longitude's daily motion changes its sign.
        motion = [difference(b, a) for a, b in zip(longitude, longitude[1:])]
        rate = lambda t: difference(sky.longitude(planet, t + 0.01), sky.longitude(planet, t - 0.01))
        for i in range(len(motion) - 1):
            if (motion[i] < 0) != (motion[i + 1] < 0):
                jd = zero(rate, base + i, base + i + 2)
                kind = "stationary retrograde" if motion[i] > 0 else "stationary direct"
                add(kind + " " + planet, jd)
        if planet == inner:
            widening = lambda t: sky.elongation(planet, t + 0.01) - sky.elongation(planet, t - 0.01)
            for i in range(1, days):
                if elongation[i] > elongation[i - 1] and elongation[i] >= elongation[i + 1]:
                    jd = zero(widening, base + i - 1, base + i + 1)
                    side = "east" if sky.from_sun(planet, jd) > 0 else "west"
                    add("greatest elongation %s %s" % (side, planet), jd,
                        sky.elongation(planet, jd))
    return events


def crossing(rows, i, value):
    """Where value(row) passes zero between rows i - 1 and i, on the parabola
    through the rows i - 1, i and i + 1 (a row a day): the moment in days
    since the start."""
    a, b, c = (value(rows[j]) for j in (i - 1, i, i + 1))
    # value(x) = b + (c - a) x / 2 + (a - 2 b + c) x^2 / 2, x in days from row i.
    slope, curve = (c - a) / 2, (a - 2 * b + c) / 2
    x = -b / slope
    for _ in range(3):
        x -= (b + slope * x + curve * x * x) / (slope + 2 * curve * x)
    return float(rows[i][T_DAYS]) + x


def table_events(rows, planets, last_day):
    """Every event of the table's last column up to the day `last_day`
    since the start, by kind: lists of (day since the start, angle), each
    placed within its step by the table's columns."""
    events = {}
    sun = lambda row: turn(math.degrees(math.atan2(float(row[SUN_GEO_Y]), float(row[SUN_GEO_X]))))
    for i, row in enumerate(rows):
        if not row[EVENTS] or float(row[T_DAYS]) > last_day:
            continue
        for name in row[EVENTS].split(" / "):
            kind, planet = name.rsplit(" ", 1)
            k = planets.index(planet)
            lon = lambda r: float(r[LONGITUDE_OF[k]])
            from_sun = lambda r: difference(lon(r), sun(r))
            angle = None
            if kind.startswith("stationary"):
                # The zero of the daily motion, between the motions of the
                # steps before and after.
                motion = [difference(lon(rows[j + 1]), lon(rows[j])) for j in (i - 2, i - 1, i)]
                j = 1 if (motion[0] < 0) != (motion[1] < 0) else 2
                t = float(rows[i - 3 + j][T_DAYS]) + 0.5 + motion[j - 1] / (motion[j - 1] - motion[j])
            elif kind.startswith("greatest elongation"):
                # The top of the parabola through the largest of the rows'
                # elongations around the step and its neighbours.
                size = lambda j: abs(float(rows[j][ELONGATION_OF[k]]))
                j = max((n for n in (i - 1, i, i + 1) if 0 < n < len(rows) - 1), key=size)
                e = [size(n) for n in (j - 1, j, j + 1)]
                shift = (e[0] - e[2]) / (2 * (e[0] - 2 * e[1] + e[2]))
                t = float(rows[j][T_DAYS]) + shift
                angle = e[1] - (e[0] - e[2]) * shift / 4
            else:
                # A conjunction of any kind where the longitudes meet.
                target = {"opposition": 180, "eastern quadrature": 90,
                          "western quadrature": -90}.get(kind, 0)
                t = crossing(rows, i, lambda r: difference(from_sun(r), target))
            events.setdefault(name, []).append((t, angle, float(row[T_DAYS])))
    return events


def main():
    if len(sys.argv) not in (2, 5):
        sys.exit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    names, first, last = sys.argv[2:] if len(sys.argv) == 5 else ("venus,mars", RANGE_END[0],
                                                                  RANGE_END[1])
    planets = tuple(name.capitalize() for name in names.split(","))
    inner, outer = planets
    failures = []
    sky = Sky()
    start_jd = julian_day(first)
    last_day = julian_day(last) - start_jd
    with tempfile.TemporaryDirectory() as folder:
        header, comments, rows = run_table(binary, folder, planets, first)

    # The run: one simulation, a row a day from the first day to the end of
    # the range, its header naming its planets.
    for k, planet in zip("AB", planets):
        if ("Planet %s/%s x" % (k, planet)) not in header.split(","):
            failures.append("the header does not name %s: %s" % (planet, header))
    if comments != ["# Real system from " + first]:
        failures.append("the comment lines say %s" % comments)
    if rows[0][DATE] != first or rows[-1][DATE] != RANGE_END[1]:
        failures.append("the run goes from %s to %s" % (rows[0][DATE], rows[-1][DATE]))
    if any(len(row) != COLUMNS for row in rows):
        failures.append("a row without %d columns" % COLUMNS)
    if any(float(row[T_DAYS]) != i for i, row in enumerate(rows)):
        failures.append("a row that is not a day after the one before")
    compared = rows[:int(last_day) + 1]
    print("the run from %s: %d steps of a day, to %s; %s and %s compared to %s"
          % (first, len(rows), rows[-1][DATE], inner, outer, compared[-1][DATE]))

    worst = {}

    def compare(what, error, where, tolerance=None):
        name, unit, own_tolerance = what
        tolerance = own_tolerance if tolerance is None else tolerance
        if abs(error) > abs(worst.get(name, (0, None))[0]):
            worst[name] = (error, where)
        if abs(error) > tolerance:
            failures.append("%s on %s: %+.4f %s" % (name, where, error, unit))

    # Positions and measures along the run.
    for i in range(0, len(compared), 10):
        row, jd = compared[i], start_jd + i
        d = ephem_date(jd)
        bodies = [Sky.BODIES[planet](d) for planet in planets]
        sun = ephem.Sun(d)
        if i % 500 == 0:
            for x, y, body, name in ((PLANET_X[0], PLANET_Y[0], bodies[0], inner),
                                     (EARTH_X, EARTH_Y, sun, "Earth"),
                                     (PLANET_X[1], PLANET_Y[1], bodies[1], outer)):
                shown = math.degrees(math.atan2(float(row[y]), float(row[x])))
                # The Sun's heliocentric longitude is that of the Earth.
                compare((LONGITUDE[0] + " of " + name,) + LONGITUDE[1:],
                        difference(shown, math.degrees(body.hlon)), row[DATE],
                        LONGITUDE_OF_PLANET.get(name))
        for k, (planet, body) in enumerate(zip(planets, bodies)):
            where = "%s %s" % (planet, row[DATE])
            compare(ELONGATION, abs(float(row[ELONGATION_OF[k]])) - math.degrees(abs(body.elong)),
                    where)
            compare(DISTANCE, 100 * (float(row[DISTANCE_OF[k]]) / body.earth_distance - 1), where)
            compare(ILLUMINATED, 100 * float(row[ILLUMINATED_OF[k]]) - body.phase, where)

    # The events, one for one.
    expected = ephemeris_events(sky, planets, start_jd, start_jd + last_day)
    shown = table_events(rows, planets, last_day)
    if sorted(expected) != sorted(shown):
        failures.append("kinds of events: the ephemeris %s, the table %s"
                        % (sorted(expected), sorted(shown)))
    print("events %s to %s (the largest difference of each kind, what it may be):"
          % (first, last))
    for kind in sorted(expected):
        theirs, ours = expected[kind], shown.get(kind, [])
        planet = kind.rsplit(" ", 1)[1]
        tolerance = (STATION_DAYS[planet] if kind.startswith("stationary")
                     else GREATEST_DAYS if kind.startswith("greatest")
                     else QUADRATURE_DAYS[planet] if "quadrature" in kind
                     else CONJUNCTION_DAYS[planet])
        if len(theirs) != len(ours):
            failures.append("%d of %s in the ephemeris, %d in the table"
                            % (len(theirs), kind, len(ours)))
        worst_days, worst_angle = 0.0, 0.0
        for jd, angle in theirs:
            t, shown_angle, row_day = min(ours, key=lambda e: abs(start_jd + e[0] - jd),
                                          default=(math.inf, None, math.inf))
            error = start_jd + t - jd
            worst_days = max(worst_days, abs(error))
            if abs(error) > tolerance:
                failures.append("%s on %s: %+.3f days" % (kind, iso(jd), error))
            # The table names the event in the step it happened in (the
            # parabolas of stations and greatest elongations place it within
            # hours, the others within minutes).
            slack = 0.25 if kind.startswith(("stationary", "greatest")) else 0.01
            if not row_day - 1 - slack < t <= row_day + slack:
                failures.append("%s on %s named in the row of %s" % (kind, iso(jd),
                                                                      iso(start_jd + row_day)))
            if angle is not None:
                worst_angle = max(worst_angle, abs(shown_angle - angle))
                if abs(shown_angle - angle) > GREATEST_ANGLE:
                    failures.append("%s on %s: %+.3f degrees" % (kind, iso(jd), shown_angle - angle))
        if tolerance < 1:
            line = "%.2f hours (%.1f)" % (worst_days * 24, tolerance * 24)
        else:
            line = "%.3f days (%.1f)" % (worst_days, tolerance)
        if kind.startswith("greatest"):
            line += ", %.3f degrees (%.1f)" % (worst_angle, GREATEST_ANGLE)
        print("  %-38s %3d  %s" % (kind, len(theirs), line))
    print("along the run (the largest difference, what it may be):")
    longitudes = [(LONGITUDE[0] + " of " + name, LONGITUDE[1],
                   LONGITUDE_OF_PLANET.get(name, LONGITUDE[2])) for name in (inner, "Earth", outer)]
    for name, unit, tolerance in longitudes + [ELONGATION, DISTANCE, ILLUMINATED]:
        error, where = worst.get(name, (0, "-"))
        print("  %-38s %+.4f %s (%s) on %s" % (name, error, unit, tolerance, where))

    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
