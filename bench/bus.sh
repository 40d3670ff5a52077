#!/usr/bin/env bash
# The program on a private session bus with the virtual mouse and a fake
# notification server, on a private Xvfb:
# - `z3ctl profile next` through the running program, whole process from
#   start to exit: median of 20 runs (hyperfine);
# - a change notice after the mouse's input report: from writing the press
#   to the virtual mouse (just before its input report) to the Notify call's
#   arrival at the server, median of 20 DPI-button presses;
# - CPU time of the program, idle with the service on, over a minute.
# Usage: bench/bus.sh [build dir]   (default: build)
# Z3_IDLE_SECONDS=<n> measures idle CPU over n seconds (default 60).
set -euo pipefail
if [ -z "${Z3_PRIVATE_INSTANCE:-}" ] && [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
  Z3_PRIVATE_INSTANCE=1 exec unshare -n bash "$0" "$@"
fi
if [ -z "${Z3_PRIVATE_BUS:-}" ]; then
  Z3_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
source "$root/scripts/xvfb.sh"
work=$(mktemp -d)
export Z3_VIRTUAL_MOUSE_DIR="$work/mice" XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$Z3_VIRTUAL_MOUSE_DIR" "$XDG_RUNTIME_DIR"
cp -a "$build/app/." "$work/app/"
# Button 1 is the DPI up button (a host function: its notices are timed).
cat >"$work/app/config.ini" <<'INI'
[Init]
CurConfig=1
[Config1]
K1=17
K2=2
K3=3
K4=4
K5=5
K6=6
DPI_SET_EN1=1
DPI_SET_EN2=1
DPI_SET_EN3=1
DPI_SET_EN4=1
INI
mkfifo "$work/mouse.in"
exec 7<>"$work/mouse.in"
app= server=
cleanup() {
  for pid in $app $server; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  echo quit >&7 || true
  wait "$mouse" 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb
"$build/bin/z3-virtual-mouse" --name bench <&7 >/dev/null 2>"$work/mouse.err" &
mouse=$!
for _ in $(seq 50); do grep -q plugged "$work/mouse.err" && break; sleep 0.1; done
"$build/bin/fake_notifications" >"$work/notices" 2>"$work/server.err" &
server=$!
for _ in $(seq 50); do grep -q ready "$work/server.err" && break; sleep 0.1; done
"$work/app/zerrat-z3" 2>"$work/app.err" &
app=$!
z3ctl="$work/app/z3ctl"
for _ in $(seq 100); do "$z3ctl" status --json | grep -q '"running":true' && break; sleep 0.1; done
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {printf "%.1f", (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2}'; }

hyperfine -N --warmup 3 --runs 20 --export-json "$work/profile.json" "$z3ctl profile next" >/dev/null
python3 -c "import json; r=json.load(open('$work/profile.json'))['results'][0]; print('z3ctl profile next through the program: median %.1f ms, mean %.1f ms, min %.1f ms, max %.1f ms (20 runs)' % (r['median']*1e3, r['mean']*1e3, r['min']*1e3, r['max']*1e3))"

"$z3ctl" profile 1 >/dev/null
echo "press 1" >&7 # arms the host actions
sleep 0.5
latencies=()
for _ in $(seq 20); do
  count=$(grep -c '^notify' "$work/notices" || true)
  start=$(date +%s%N)
  echo "press 1" >&7
  for _ in $(seq 500); do [ "$(grep -c '^notify' "$work/notices" || true)" -gt "$count" ] && break; sleep 0.005; done
  arrived=$(grep '^notify' "$work/notices" | tail -n 1 | cut -d' ' -f2)
  latencies+=("$(awk -v a="$arrived" -v s="$start" 'BEGIN {printf "%.1f", (a - s) / 1e6}')")
done
echo "notice after the mouse's button: median $(median "${latencies[@]}") ms of 20 (all: ${latencies[*]})"

seconds=${Z3_IDLE_SECONDS:-60}
cpu() { awk '{print $14 + $15}' "/proc/$app/stat"; }
before=$(cpu); sleep "$seconds"; after=$(cpu)
echo "idle CPU with the service on: $(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
  'BEGIN {printf "%.3f s per minute", t / hz * 60 / s}') (measured over $seconds s)"
