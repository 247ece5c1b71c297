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

ticks_per_second=$(getconf CLK_TCK)

# User plus system time of a process, in clock ticks.
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat"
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

# Samples the CPU time of `program` and `server` over `sample` seconds; sets
# program_ticks, server_ticks and sample_ns.
sample_cpu() {
  local p0 s0 t0
  p0=$(cpu_ticks "$program")
  s0=$(cpu_ticks "$server")
  t0=$(date +%s%N)
  sleep "$sample"
  program_ticks=$(($(cpu_ticks "$program") - p0))
  server_ticks=$(($(cpu_ticks "$server") - s0))
  sample_ns=$(($(date +%s%N) - t0))
}

# Ends a process and waits for it.
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
