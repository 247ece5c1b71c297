#!/usr/bin/env bash
# The limits that bad input must not pass, measured on the real binary:
# the largest resident memory of a headless run of a 16 MB script (one
# `type` line of 16 MB, and 16 MB of one `key a` a line; the target is under
# 100 MB), and the time from SIGTERM to the end of the process, headless in
# a run and in the window (SDL's offscreen display) while it beeps (the
# target is under 100 ms). Needs python3 for the timing.
#
# Usage: bench/input_limits.sh [BINARY]   (default: build/orbisduo)
#        RUNS=10 bench/input_limits.sh    (signal runs per back end, default 5)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/orbisduo}")
runs=${RUNS:-5}
[ -x "$binary" ] || { echo "input_limits: $binary: no such program" >&2; exit 2; }
command -v python3 >/dev/null || { echo "input_limits: python3 is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Written here, since the memory of a child counts from before it starts
# the program: the measuring process holds no script text.
size=$((16 * 1024 * 1024))
{ printf 'type '; head -c $((size - 6)) /dev/zero | tr '\0' x; echo; } >"$work/type.txt"
yes 'key a' | head -n $((size / 6)) >"$work/keys.txt" || true

python3 - "$binary" "$work" "$runs" <<'PYTHON'
import os, resource, signal, subprocess, sys, time

binary, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = os.path.dirname(binary)

def script(name, text):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write(text)
    return path

def max_rss_mb(args):
    pid = os.spawnv(os.P_NOWAIT, binary, [binary] + args + ["--mute"])
    _, _, usage = os.wait4(pid, 0)
    return usage.ru_maxrss / 1024

print("largest resident memory of a 16 MB script (target: under 100 MB)")
for name, path in [("type", os.path.join(work, "type.txt")),
                   ("key lines", os.path.join(work, "keys.txt"))]:
    print(f"  {name:10} {max_rss_mb(['--headless', '--script', path]):6.1f} MB")

def latency_ms(args, env, after_s):
    process = subprocess.Popen([binary] + args, cwd=data, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(after_s)
    start = time.monotonic()
    process.send_signal(signal.SIGTERM)
    code = process.wait()
    return (time.monotonic() - start) * 1000, code

run = script("run.txt", "wait 500\nkey Space\nwait 1700\nkey a\nwait 300\nkey Right\n"
             "key Enter\nkey Enter\nwait 86400000\nquit\n")
beeps = script("beeps.txt", "wait 300\nkey Space\nwait 300\nkey a\nwait 300\nkey Right\n"
               "key Right\nkey Right\nkey Right\nkey Enter\nwait 300\n" +
               "type 99\nkey Enter\nwait 450\n" * 40 + "quit\n")
window = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
print(f"SIGTERM to the end of the process, {runs} runs each (target: under 100 ms)")
for name, args, env, after in [
        ("headless", ["--headless", "--no-mouse", "--script", run], os.environ, 0.5),
        ("window", ["--no-mouse", "--script", beeps], window, 2.0)]:
    times = []
    for _ in range(runs):
        ms, code = latency_ms(args, env, after)
        if code != 128 + signal.SIGTERM:
            sys.exit(f"input_limits: {name}: exit code {code}, not {128 + signal.SIGTERM}")
        times.append(ms)
    print(f"  {name:10} median {sorted(times)[len(times) // 2]:6.1f} ms, most {max(times):6.1f} ms")
PYTHON
