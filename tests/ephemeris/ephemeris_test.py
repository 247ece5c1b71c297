#!/usr/bin/env python3
"""The real system at a date against an established ephemeris.

Runs the program headless with --date and --table, and compares what its
table shows with Debian's python3-ephem:
  - the heliocentric longitudes of Venus, the Earth and Mars at a handful of
    dates from 1900 to 2100, within 0.5 degrees;
  - the dates of the inferior conjunctions of Venus and of the oppositions of
    Mars from 2000 to 2050 (where the table's elongation crosses 0 or 180
    degrees), every one within 2 days.
usage: ephemeris_test.py ORBISDUO_BINARY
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

LONGITUDE_TOLERANCE_DEG = 0.5
EVENT_TOLERANCE_DAYS = 2.0

# The table's columns (--lang en: commas and decimal points).
T_DAYS, DATE = 0, 1
EARTH_X, EARTH_Y, VENUS_X, VENUS_Y, MARS_X, MARS_Y = 2, 3, 4, 5, 6, 7
VENUS_GEO_X, VENUS_GEO_Y = 10, 11
VENUS_ELONGATION, MARS_ELONGATION = 14, 15

# Through the title screens to the menu bar (no mouse: the key that ends the
# splash screen stays for the bar, which ignores a letter).
TO_THE_BAR = "wait 500\nkey Space\nwait 3100\nkey a\nwait 200\n"
# Timing: a step of one day. Simulation Neu; a key stops the run after
# `run_ms` of the virtual PC's clock, a second one releases it.
def script(run_ms):
    return (TO_THE_BAR +
            "key Left\nkey Left\nkey Enter\nwait 100\ntype 1\nkey Enter\nwait 100\n" +
            "key Home\nkey Right\nkey Enter\nkey Enter\n" +
            "wait %d\nkey a\nwait 100\nkey a\nwait 100\nquit\n" % run_ms)


def run_table(binary, date, run_ms, folder):
    """The rows of the table of one run from `date`, as lists of texts."""
    script_path = os.path.join(folder, "run-%s.script" % date)
    table_path = os.path.join(folder, "run-%s.csv" % date)
    with open(script_path, "w") as f:
        f.write(script(run_ms))
    result = subprocess.run(
        [binary, "--headless", "--no-mouse", "--speed", "max", "--lang", "en", "--date", date,
         "--table", table_path, "--script", script_path],
        cwd=folder, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("orbisduo --date %s ended with %d: %s" % (date, result.returncode, result.stderr))
    rows = []
    with open(table_path) as f:
        header = None
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if header is None:
                header = line
                continue
            rows.append(line.split(","))
    if not rows:
        sys.exit("the table of the run from %s has no rows" % date)
    return rows


def julian_day(iso):
    """The Julian day of 0h (UT) of an ISO date."""
    return ephem.julian_date(ephem.Date(iso.replace("-", "/")))


def ephem_date(jd):
    return ephem.Date(jd - 2415020.0)


def iso(jd):
    return ephem_date(jd).datetime().strftime("%Y-%m-%d")


def degrees(angle):
    return math.degrees(angle) % 360


def difference(a, b):
    """a - b in degrees, -180 to 180."""
    return (a - b + 180) % 360 - 180


def helio_longitudes(jd):
    """Venus, the Earth and Mars: heliocentric ecliptic longitudes of date."""
    d = ephem_date(jd)
    venus, mars, sun = ephem.Venus(d), ephem.Mars(d), ephem.Sun(d)
    # The Sun's heliocentric longitude is that of the Earth.
    return degrees(venus.hlon), degrees(sun.hlon), degrees(mars.hlon)


def elongation(jd, planet):
    """The planet's geocentric ecliptic longitude minus the Sun's, and its
    distance from the Earth."""
    d = ephem_date(jd)
    body, sun = planet(d), ephem.Sun(d)
    lon_body = ephem.Ecliptic(body, epoch=d).lon
    lon_sun = ephem.Ecliptic(sun, epoch=d).lon
    return difference(degrees(lon_body), degrees(lon_sun)), body.earth_distance


def ephemeris_events(planet, target, first_jd, last_jd):
    """The Julian days where the planet's elongation passes `target` (0 or
    180), found day by day and then by bisection; with their distances."""
    def offset(jd):
        return difference(elongation(jd, planet)[0], target)
    events = []
    jd, before = first_jd, offset(first_jd)
    while jd < last_jd:
        after = offset(jd + 1)
        if (before < 0) != (after < 0) and abs(after - before) < 90:
            low, high = jd, jd + 1
            for _ in range(40):
                middle = (low + high) / 2
                if (offset(middle) < 0) == (before < 0):
                    low = middle
                else:
                    high = middle
            event = (low + high) / 2
            events.append((event, elongation(event, planet)[1]))
        jd, before = jd + 1, after
    return events


def table_events(rows, start_jd, column, target):
    """The Julian days where the table's elongation column passes `target`,
    interpolated between its rows; each with the row just before."""
    events = []
    for a, b in zip(rows, rows[1:]):
        ea = difference(float(a[column]), target)
        eb = difference(float(b[column]), target)
        if (ea < 0) != (eb < 0) and abs(eb - ea) < 90:
            ta, tb = float(a[T_DAYS]), float(b[T_DAYS])
            events.append((start_jd + ta + (tb - ta) * ea / (ea - eb), a))
    return events


def table_longitude(row, x, y):
    return degrees(math.atan2(float(row[y]), float(row[x])))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        # The longitudes at the start of short runs from dates across the
        # range, and along the long run from 2000.
        print("heliocentric longitudes (program - ephemeris, degrees):")
        worst_longitude = 0.0
        samples = [(date, run_table(binary, date, 100, folder)[0])
                   for date in ("1900-01-01", "1957-10-04", "2026-12-26", "2100-12-31")]
        for date, row in samples:
            if row[DATE] != date or float(row[T_DAYS]) != 0:
                failures.append("the first row of the run from %s says %s, t = %s"
                                % (date, row[DATE], row[T_DAYS]))
            expected = helio_longitudes(julian_day(date))
            shown = (table_longitude(row, VENUS_X, VENUS_Y),
                     table_longitude(row, EARTH_X, EARTH_Y),
                     table_longitude(row, MARS_X, MARS_Y))
            errors = [difference(s, e) for s, e in zip(shown, expected)]
            worst_longitude = max([worst_longitude] + [abs(e) for e in errors])
            print("  %s  Venus %+.3f  Earth %+.3f  Mars %+.3f" % ((date,) + tuple(errors)))
            for name, error in zip(("Venus", "Earth", "Mars"), errors):
                if abs(error) > LONGITUDE_TOLERANCE_DEG:
                    failures.append("%s on %s: %+.3f degrees" % (name, date, error))
        print("  largest: %.3f degrees" % worst_longitude)

        # The events from 2000 to 2050 in one run of a day's steps.
        start = "2000-01-01"
        start_jd = julian_day(start)
        end_jd = julian_day("2051-01-01")
        rows = run_table(binary, start, 400, folder)
        print("the run from %s: %d steps of a day, to %s" % (start, len(rows), rows[-1][DATE]))
        if start_jd + float(rows[-1][T_DAYS]) < end_jd:
            sys.exit("the run from %s ended on %s, before 2051" % (start, rows[-1][DATE]))

        def inferior(event):
            row = event[1]
            return math.hypot(float(row[VENUS_GEO_X]), float(row[VENUS_GEO_Y])) < 1

        cases = [
            ("inferior conjunctions of Venus",
             [jd for jd, distance in ephemeris_events(ephem.Venus, 0, start_jd, end_jd)
              if distance < 1],
             [jd for jd, row in table_events(rows, start_jd, VENUS_ELONGATION, 0)
              if jd < end_jd and inferior((jd, row))]),
            ("oppositions of Mars",
             [jd for jd, _ in ephemeris_events(ephem.Mars, 180, start_jd, end_jd)],
             [jd for jd, _ in table_events(rows, start_jd, MARS_ELONGATION, 180) if jd < end_jd]),
        ]
        worst_event = 0.0
        for name, expected, shown in cases:
            print("%s 2000-2050 (ephemeris, program - ephemeris in days):" % name)
            if len(expected) != len(shown):
                failures.append("%d %s in the ephemeris, %d in the table"
                                % (len(expected), name, len(shown)))
            for e in expected:
                nearest = min(shown, key=lambda s: abs(s - e)) if shown else float("inf")
                error = nearest - e
                worst_event = max(worst_event, abs(error))
                print("  %s  %+.3f" % (iso(e), error))
                if abs(error) > EVENT_TOLERANCE_DAYS:
                    failures.append("%s on %s: %+.2f days" % (name, iso(e), error))
        print("largest event error: %.3f days" % worst_event)

    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
