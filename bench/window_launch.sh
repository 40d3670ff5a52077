#!/usr/bin/env bash
# The program's launch and idle costs with the virtual mouse present, on a
# private Xvfb, from a copy of the program folder:
# - launch to the first completed paint: median of 20 launches, each
#   followed by a launch of a bare Qt Widgets window of the same size
#   (bench/bare_window), and the ratio of the two medians;
# - resident memory after start-up with the default skin;
# - CPU time per minute while idle with the mouse armed, and while the
#   prompt blinks (not armed).
# Usage: bench/window_launch.sh [build dir]   (default: build)
# Z3_LAUNCHES=<n> launches each (default 20); Z3_LAUNCH_ONLY=1 skips the
# memory and idle figures.
set -euo pipefail
# A private network namespace where we may: the single-instance name is per
# user machine-wide, and another copy of the program must not answer ours.
if [ -z "${Z3_PRIVATE_INSTANCE:-}" ] && [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
  Z3_PRIVATE_INSTANCE=1 exec unshare -n bash "$0" "$@"
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
source "$root/scripts/xvfb.sh"
# The program follows the locale: measured in its own language, whose title
# this is.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
title='Zerrat Z3游戏鼠标'
work=$(mktemp -d)
export Z3_VIRTUAL_MOUSE_DIR="$work/mice"
mkdir -m 700 "$Z3_VIRTUAL_MOUSE_DIR"
cp -a "$build/app/." "$work/app/"
mkfifo "$work/mouse.in"
exec 7<>"$work/mouse.in"
app=
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; fi
  echo quit >&7 || true
  wait "$mouse" 2>/dev/null || true
  stop_xvfb
  grep -v XDG_RUNTIME "$work/app.err" | tail -n 5 >&2 || true
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb
"$build/bin/z3-virtual-mouse" --name bench <&7 >/dev/null 2>"$work/mouse.err" &
mouse=$!
for _ in $(seq 50); do grep -q plugged "$work/mouse.err" && break; sleep 0.1; done

shown() { xwininfo -name "$title" 2>/dev/null | grep -q IsViewable; }
# Each program says when its first paint is done (measured from the launch
# time handed to it); the harness blocks on its standard error, so it takes
# no processor time from the launch it measures.
mkfifo "$work/app.fifo"
launch() { # title, program and arguments; prints the milliseconds
  local name=$1 took= line pid
  shift
  Z3_REPORT_FIRST_PAINT=$(date +%s%N) "$@" 2>"$work/app.fifo" &
  pid=$!
  app=$pid
  exec 8<"$work/app.fifo"
  while IFS= read -r -t 10 line <&8; do
    if [[ $line == "first paint: "* ]]; then took=${line#first paint: }; took=${took% ms}; break; fi
    echo "$line" >>"$work/app.err"
  done
  kill "$pid"; wait "$pid" 2>/dev/null || true
  exec 8<&-
  app=
  while xwininfo -name "$name" >/dev/null 2>&1; do sleep 0.01; done
  [ -n "$took" ] || { echo "$name painted no window" >&2; return 1; }
  echo "$took"
}
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {printf "%.1f", (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2}'; }

# The yardstick: a bare Qt Widgets window of the program window's size,
# frameless and shown the same way. Its size is read from one launch.
"$work/app/zerrat-z3" 2>>"$work/app.err" &
app=$!
for _ in $(seq 1000); do shown && break; sleep 0.01; done
size=$(xwininfo -name "$title" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
kill "$app"; wait "$app" 2>/dev/null || true
app=
while xwininfo -name "$title" >/dev/null 2>&1; do sleep 0.01; done

# The two launches alternate, so a change of the machine's load weighs on
# both alike.
runs=${Z3_LAUNCHES:-20}
times=()
bare=()
for _ in $(seq "$runs"); do
  times+=("$(launch "$title" "$work/app/zerrat-z3")")
  # shellcheck disable=SC2086 # the size is two numbers
  bare+=("$(launch 'bare window' "$build/bin/z3-bare-window" $size)")
done
program_median=$(median "${times[@]}")
bare_median=$(median "${bare[@]}")
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "launch to first completed paint: median ${program_median} ms of $runs (all: ${times[*]})"
echo "bare Qt Widgets window ${size/ /x}: median ${bare_median} ms of $runs (all: ${bare[*]})"
echo "ratio: $(awk -v a="$program_median" -v b="$bare_median" 'BEGIN {printf "%.2f", a / b}')"

[ -z "${Z3_LAUNCH_ONLY:-}" ] || exit 0
"$work/app/zerrat-z3" 2>>"$work/app.err" &
app=$!
for _ in $(seq 1000); do shown && break; sleep 0.01; done
sleep 1
echo "resident memory after start-up: $(awk '/VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/$app/status")"

cpu() { awk '{print $14 + $15}' "/proc/$app/stat"; }
ticks=$(getconf CLK_TCK)
per_minute() { # seconds of measurement, ticks used
  awk -v t="$2" -v hz="$ticks" -v s="$1" 'BEGIN {printf "%.3f s per minute", t / hz * 60 / s}'
}
seconds=20
before=$(cpu); sleep "$seconds"; after=$(cpu)
echo "idle CPU while the prompt blinks: $(per_minute $seconds $((after - before)))"
echo arm >&7
sleep 1
before=$(cpu); sleep "$seconds"; after=$(cpu)
echo "idle CPU, mouse armed: $(per_minute $seconds $((after - before)))"
