#!/usr/bin/env bash
# What following the focus costs on sway (wlroots), headless, with the
# virtual mouse, from a copy of the program folder; the program on Qt's
# Wayland platform follows the foreign-toplevel list. Run as root: sway
# refuses root, so sway, the program, the mouse and the windows run as
# nobody.
# - focus change to the last of the eight reports at the mouse: two foot
#   windows with rules for profiles 2 and 3 focused in turn with
#   `swaymsg [app_id=...] focus`; measured from just before swaymsg starts
#   (so the figure includes its start) to the arrival of the eighth report
#   line; median and 99th percentile;
# - CPU time per minute of the program while idle with the rules on.
# Usage: bench/app_profiles_focus_sway.sh [build dir]   (default: build)
# Z3_SWITCHES=<n> focus changes (default 100); Z3_IDLE_SECONDS (default 30).
set -euo pipefail
if [ "$(id -u)" -ne 0 ] || ! command -v sway foot setpriv >/dev/null; then
  echo "needs root, sway, foot and setpriv" >&2; exit 1
fi
if [ -z "${Z3_PRIVATE_INSTANCE:-}" ] && unshare -n true 2>/dev/null; then
  Z3_PRIVATE_INSTANCE=1 exec unshare -n bash "$0" "$@"
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d); chmod 755 "$work"
cp -a "$build/app" "$work/app"
mkdir -m 700 "$work/run"; mkdir "$work/home"
chown -R nobody "$work/app" "$work/run" "$work/home"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
as_user() { # [VAR=value...] COMMAND...: as nobody, in a clean environment
  local vars=()
  while [[ $1 == *=* ]]; do vars+=("$1"); shift; done
  [ "$BASHPID" != "$$" ] && exec env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    Z3_VIRTUAL_MOUSE_DIR="$work/run/mice" "${vars[@]}" setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" Z3_VIRTUAL_MOUSE_DIR="$work/run/mice" \
    "${vars[@]}" setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
}
printf 'output HEADLESS-1 resolution 1280x800\nxwayland disable\nfocus_follows_mouse no\n' >"$work/sway.conf"
as_user WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
until [ -S "$work/run/wayland-1" ] && ls "$work/run"/sway-ipc.*.sock >/dev/null 2>&1; do sleep 0.05; done
sway_socket=$(ls "$work/run"/sway-ipc.*.sock)
on_sway() { as_user WAYLAND_DISPLAY=wayland-1 XDG_SESSION_TYPE=wayland SWAYSOCK="$sway_socket" "$@"; }

# Each report line is stamped as it arrives ($EPOCHREALTIME: no process
# started per line).
mkfifo -m 666 "$work/mouse.in" "$work/mouse.out"
exec 7<>"$work/mouse.in"
as_user "$build/bin/z3-virtual-mouse" --name bench <&7 >"$work/mouse.out" 2>"$work/mouse.err" &
pids+=($!)
while IFS= read -r line; do
  [[ $line == feature* ]] && echo "$EPOCHREALTIME" >>"$work/stamps"
done <"$work/mouse.out" &
pids+=($!)
until grep -q plugged "$work/mouse.err" 2>/dev/null; do sleep 0.05; done

for change in "add footA 2" "add footB 3" "default stay"; do on_sway "$work/app/z3ctl" rules $change; done
on_sway QT_QPA_PLATFORM=wayland "$work/app/zerrat-z3" 2>"$work/app.err" &
app=$!
pids+=($app)
until grep -q 'focus from wlroots' "$work/app.err" 2>/dev/null; do sleep 0.05; done
count() { [ -f "$work/stamps" ] && wc -l <"$work/stamps" || echo 0; }
until [ "$(count)" -ge 8 ]; do sleep 0.05; done
# A message box (no /dev/uinput here) holds switches back: closed.
sleep 1
for id in $(on_sway swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    yield n
    for c in n.get("nodes", []) + n.get("floating_nodes", []): yield from walk(c)
views = [n for n in walk(json.load(sys.stdin)) if n.get("app_id") == "zerrat-z3"]
for n in sorted(views, key=lambda n: n["rect"]["width"])[:-1]: print(n["id"])'); do
  on_sway swaymsg "[con_id=$id] kill" >/dev/null
done

for id in footA footB; do
  on_sway foot --app-id "$id" sleep 3600 >/dev/null 2>&1 &
  pids+=($!)
  until on_sway swaymsg -t get_tree | grep -q "\"app_id\": \"$id\""; do sleep 0.05; done
done
settle() { # waits until no report has arrived for half a second
  local n
  while true; do n=$(count); sleep 0.5; [ "$(count)" -eq "$n" ] && break; done
}
settle

switches=${Z3_SWITCHES:-100}
times=()
target=footA # footB was mapped last and has the focus
for _ in $(seq "$switches"); do
  n=$(count)
  start=$EPOCHREALTIME
  on_sway swaymsg "[app_id=$target] focus" >/dev/null
  until [ "$(count)" -ge $((n + 8)) ]; do sleep 0.001; done
  last=$(sed -n "$((n + 8))p" "$work/stamps")
  times+=("$(awk -v a="$start" -v b="$last" 'BEGIN {printf "%.2f", (b - a) * 1000}')")
  [ "$target" = footA ] && target=footB || target=footA
done
# Z3_TIMES_FILE=<file>: every switch's time, in order, for a closer look.
[ -n "${Z3_TIMES_FILE:-}" ] && printf '%s\n' "${times[@]}" >"$Z3_TIMES_FILE"
printf '%s\n' "${times[@]}" | sort -n | awk -v n="$switches" '{v[NR] = $1}
  END {printf "sway: focus change to the last report: median %.1f ms, p99 %.1f ms, max %.1f ms of %d\n",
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
  'BEGIN {printf "sway: idle CPU with the rules on: %.3f s per minute\n", t / hz * 60 / s}'
