# Shared by the window's measuring scripts (sourced, not run): a work folder
# and an Xvfb of the script's own, both cleaned up on exit, and the CPU time
# of a process. The script sets `server` and `program` as it starts them.
#
# Needs: XVFB_SCREEN (e.g. 1280x1024x24) before start_server, `sample`
# (seconds) before sample_cpu.

work=$(mktemp -d)
server=""
program=""
cleanup() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The time a process's threads have run, in nanoseconds (the scheduler's
# own account, finer than the clock ticks of /proc/PID/stat).
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f\n", n }'
}

# Times the process's threads were switched in (each a wakeup, voluntary or
# not), summed over its threads.
wakeup_count() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

# Starts Xvfb on a display number not in use; sets `server` and DISPLAY.
start_server() {
  local n
  for ((n = 300 + $$ % 500; n < 1000; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  Xvfb ":$n" -screen 0 "$XVFB_SCREEN" -nolisten tcp -ac >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 100); do
    [ -S "/tmp/.X11-unix/X$n" ] && break
    sleep 0.05
  done
  export DISPLAY=":$n"
}

# Samples the CPU time of `program` and `server` over `sample` seconds, and
# the program's wakeups; sets program_share and server_share (% of one
# core), program_wakeups (a second) and sample_ns.
sample_cpu() {
  local p0 s0 w0 t0 p1 s1 w1
  p0=$(cpu_ns "$program")
  s0=$(cpu_ns "$server")
  w0=$(wakeup_count "$program")
  t0=$(date +%s%N)
  sleep "$sample"
  p1=$(cpu_ns "$program")
  s1=$(cpu_ns "$server")
  w1=$(wakeup_count "$program")
  sample_ns=$(($(date +%s%N) - t0))
  program_share=$(awk -v a="$p0" -v b="$p1" -v t="$sample_ns" 'BEGIN { printf "%.2f", 100 * (b - a) / t }')
  server_share=$(awk -v a="$s0" -v b="$s1" -v t="$sample_ns" 'BEGIN { printf "%.2f", 100 * (b - a) / t }')
  program_wakeups=$(awk -v a="$w0" -v b="$w1" -v t="$sample_ns" 'BEGIN { printf "%.0f", (b - a) / (t / 1e9) }')
}

# Ends a process and waits for it.
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
