#!/usr/bin/env bash
# The profile follows the focused application on a wlroots compositor:
# sway headless (run as an unprivileged user: sway refuses root), the
# program on Qt's Wayland platform, two foot windows of different app ids
# focused in turn with swaymsg. A switch that arrives while the program's
# message box is open waits until the box goes. Needs root (to become the
# unprivileged user), sway and foot; skipped otherwise.
source "$(dirname "$0")/lib.sh"
if [ "$(id -u)" -ne 0 ] || ! command -v sway foot setpriv jq >/dev/null; then
  echo "skipped: needs root, sway, foot, setpriv and jq"; exit 0
fi
work=$(mktemp -d); chmod 755 "$work"
cp -a "$Z3_BUILD/app" "$work/app"
mkdir -m 700 "$work/run"; mkdir "$work/home"
chown -R nobody "$work/app" "$work/run" "$work/home"
app_dir=$work/app
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
at_exit cleanup
# as_user [VAR=value...] COMMAND...: COMMAND as the unprivileged user, in a
# clean environment of this test's folders and the variables given.
as_user() {
  local vars=()
  while [[ $1 == *=* ]]; do vars+=("$1"); shift; done
  # In a subshell (a background job, a command substitution) the command
  # replaces it, so that $! is the command's own process.
  [ "$BASHPID" != "$$" ] && exec env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    Z3_VIRTUAL_MOUSE_DIR="$work/run/mice" "${vars[@]}" setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" Z3_VIRTUAL_MOUSE_DIR="$work/run/mice" \
    "${vars[@]}" setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
}
printf 'output HEADLESS-1 resolution 1280x800\n' >"$work/sway.conf"
as_user WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
wait_for "[ -S '$work/run/wayland-1' ] && ls '$work/run'/sway-ipc.*.sock" 10 || { cat "$work/sway.log" >&2; fail "sway did not start"; }
sway_socket=$(ls "$work/run"/sway-ipc.*.sock)
on_sway() { as_user WAYLAND_DISPLAY=wayland-1 XDG_SESSION_TYPE=wayland SWAYSOCK="$sway_socket" "$@"; }
sway_msg() { on_sway swaymsg "$@"; }

as_user "$Z3_BUILD/bin/z3-virtual-mouse" --name wl </dev/zero >"$work/mouse.out" 2>"$work/mouse.err" &
pids+=($!)
wait_for "grep -q plugged '$work/mouse.err'" 5 || fail "no virtual mouse: $(cat "$work/mouse.err")"
report_count() { grep -c '^feature' "$work/mouse.out" || true; }
cur_config() { sed -n 's/^CurConfig=//p' "$app_dir/config.ini"; }

# Three profiles that differ in their wheel and DPI reports.
profile() { # N WHEEL DPI_LEVEL
  printf '[Config%s]\nK1=1\nK2=2\nK3=3\nK4=4\nK5=5\nK6=21\nWHEEL_STATUS=%s\nDPI_LEVEL=%s\n' "$1" "$2" "$3"
  printf 'DPI_SET1=1\nDPI_SET2=4\nDPI_SET_EN1=1\nDPI_SET_EN2=1\nLED_STATUS=0\n'
}
{ printf '[Init]\nCurConfig=1\n'; profile 1 0 0; profile 2 1 0; profile 3 0 1; } >"$app_dir/config.ini"
chown nobody "$app_dir/config.ini"
for change in "add footA 2" "add footB 3" "default 1"; do on_sway "$app_dir/z3ctl" rules $change; done
[ "$(on_sway "$app_dir/z3ctl" rules list | tail -n 1)" = "backend wlroots" ] || fail "z3ctl names no wlroots backend"

on_sway QT_QPA_PLATFORM=wayland "$app_dir/zerrat-z3" 2>"$work/app.err" &
pids+=($!)
wait_for "[ \$(report_count) -ge 8 ] && grep -q 'focus from wlroots' '$work/app.err'" 20 \
  || { cat "$work/app.err" >&2; fail "no start-up apply or no wlroots backend"; }

# focus_gives COMMAND PROFILE: the eight reports of PROFILE arrive after
# COMMAND and CurConfig names it.
focus_gives() {
  local n
  n=$(report_count)
  eval "$1"
  wait_for "[ \$(report_count) -ge $((n + 8)) ] && [ \"\$(cur_config)\" = $2 ]" 10 \
    || fail "$1: profile $2 not applied (CurConfig $(cur_config), $(($(report_count) - n)) reports)"
  batch=$(grep '^feature' "$work/mouse.out" | tail -n +$((n + 1)))
  [ "$(echo "$batch" | wc -l)" -eq 8 ] || fail "$1: not 8 reports: $batch"
}
# has_window APP_ID: sway's tree holds a window of that app id. The tree is
# read whole before it is searched: under pipefail, `swaymsg | grep -q` fails
# whenever grep stops at a match before swaymsg has written its last part.
has_window() { grep -q "\"app_id\": \"$1\"" <<<"$(sway_msg -t get_tree)"; }
# foot_window APP_ID: a foot window of that app id, mapped; if none comes,
# what foot and sway said.
foot_window() {
  on_sway foot --app-id "$1" sleep 600 >"$work/foot-$1.log" 2>&1 &
  pids+=($!)
  wait_for "has_window $1" 10 \
    || fail "no foot window $1: foot said: $(cat "$work/foot-$1.log"); sway said: $(tail -n 20 "$work/sway.log")"
}

# Without /dev/uinput the program says so in a message box: while it is
# open nothing switches; once it goes, the focus of then switches.
box() { sway_msg -t get_tree | jq -r '[.. | objects | select(.app_id? == "zerrat-z3")] | sort_by(.rect.width) | .[0].id'; }
if wait_for "[ \$(sway_msg -t get_tree | grep -c '\"app_id\": \"zerrat-z3\"') -ge 2 ]" 3; then
  n=$(report_count)
  foot_window footA
  sway_msg '[app_id=footA] focus' >/dev/null
  [ "$(report_count)" -eq "$n" ] || fail "switched while the message box was open"
  focus_gives 'sway_msg "[con_id=$(box)] kill" >/dev/null' 2
  echo "a switch waits for the message box: ok"
else
  focus_gives 'foot_window footA' 2
fi
echo "$batch" | grep -qx 'feature 07 11 01 00 00 00 00 00' || fail "profile 2's wheel not sent: $batch"
focus_gives 'foot_window footB' 3
echo "$batch" | grep -qx 'feature 07 11 00 00 00 00 00 00' || fail "profile 3's wheel not sent: $batch"
focus_gives "sway_msg '[app_id=footA] focus' >/dev/null" 2
# An empty workspace: nothing focused, the default.
focus_gives "sway_msg 'workspace 2' >/dev/null" 1
focus_gives "sway_msg 'workspace 1' >/dev/null" 2
echo "wlroots focus switches profiles: ok"
