#!/usr/bin/env bash
# What following the focus costs on X11, on a private Xvfb with openbox and
# the virtual mouse, from a copy of the program folder:
# - focus change to the last of the eight reports at the mouse: two small
#   clients with rules for profiles 2 and 3 activated in turn; measured
#   from just before `xdotool windowactivate` starts (so the figure includes
#   xdotool's own start) to the arrival of the eighth report line; median
#   and 99th percentile;
# - CPU time per minute of the program while idle with the rules on (the
#   mouse armed, so the prompt does not blink).
# The same on sway: bench/app_profiles_focus_sway.sh (run after this one
# when Z3_SWAY=1).
# Usage: bench/app_profiles_focus.sh [build dir]   (default: build)
# Z3_SWITCHES=<n> focus changes (default 100); Z3_IDLE_SECONDS (default 30).
set -euo pipefail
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
export Z3_VIRTUAL_MOUSE_DIR="$work/mice" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$Z3_VIRTUAL_MOUSE_DIR" "$XDG_RUNTIME_DIR"
cp -a "$build/app/." "$work/app/"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb
HOME="$work" openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.05; done

# Each report line is stamped as it arrives ($EPOCHREALTIME: no process
# started per line).
mkfifo "$work/mouse.in" "$work/mouse.out"
exec 7<>"$work/mouse.in"
"$build/bin/z3-virtual-mouse" --name bench <&7 >"$work/mouse.out" 2>"$work/mouse.err" &
pids+=($!)
while IFS= read -r line; do
  [[ $line == feature* ]] && echo "$EPOCHREALTIME" >>"$work/stamps"
done <"$work/mouse.out" &
pids+=($!)
until grep -q plugged "$work/mouse.err" 2>/dev/null; do sleep 0.05; done

for change in "add alpha 2" "add beta 3" "default stay"; do "$work/app/z3ctl" rules $change; done
"$work/app/zerrat-z3" 2>"$work/app.err" &
app=$!
pids+=($app)
until grep -q 'focus from x11' "$work/app.err" 2>/dev/null; do sleep 0.05; done
count() { [ -f "$work/stamps" ] && wc -l <"$work/stamps" || echo 0; }
until [ "$(count)" -ge 8 ]; do sleep 0.05; done

window() { # INSTANCE: starts a client, prints its window id
  "$build/bin/focus_window" "$1" "$1" "$1" >"$work/$1.id" &
  pids+=($!)
  until [ -s "$work/$1.id" ]; do sleep 0.02; done
  cat "$work/$1.id"
}
alpha=$(window alpha)
beta=$(window beta)
settle() { # waits until no report has arrived for half a second
  local n
  while true; do n=$(count); sleep 0.5; [ "$(count)" -eq "$n" ] && break; done
}
settle

switches=${Z3_SWITCHES:-100}
times=()
target=$alpha
[ "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')" = "$(printf '0x%x' "$alpha")" ] && target=$beta
for _ in $(seq "$switches"); do
  n=$(count)
  start=$EPOCHREALTIME
  xdotool windowactivate "$target" 2>/dev/null
  until [ "$(count)" -ge $((n + 8)) ]; do sleep 0.001; done
  last=$(sed -n "$((n + 8))p" "$work/stamps")
  times+=("$(awk -v a="$start" -v b="$last" 'BEGIN {printf "%.2f", (b - a) * 1000}')")
  [ "$target" = "$alpha" ] && target=$beta || target=$alpha
done
printf '%s\n' "${times[@]}" | sort -n | awk -v n="$switches" '{v[NR] = $1}
  END {printf "focus change to the last report: median %.1f ms, p99 %.1f ms, max %.1f ms of %d\n",
    (v[int((n + 1) / 2)] + v[int(n / 2) + 1]) / 2, v[int(n * 0.99 + 0.999)], v[n], n}'

# Armed, so that the prompt's blink (which is no part of following the
# focus) does not run.
echo arm >&7
sleep 1
seconds=${Z3_IDLE_SECONDS:-30}
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$app/stat"; }
before=$(cpu); sleep "$seconds"; after=$(cpu)
awk -v t=$((after - before)) -v hz="$ticks" -v s="$seconds" \
  'BEGIN {printf "idle CPU with the rules on: %.3f s per minute\n", t / hz * 60 / s}'
if [ "${Z3_SWAY:-0}" = 1 ]; then
  cleanup
  trap - EXIT
  exec bash "$root/bench/app_profiles_focus_sway.sh" "$build"
fi
