#!/usr/bin/env bash
# `z3ctl doctor` in a table of sessions, on a private session bus: the
# virtual mouse present or not, stand-ins owning the tray watcher's, the
# notification server's and the program's bus names, an X11 tray (trayer),
# autostart, the single-instance lock, the real program, no bus at all. One
# tagged line per check; exit 0 unless a check failed.
source "$(dirname "$0")/lib.sh"
private_session_bus "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/tray_lib.sh"
start_xvfb
work=$(mktemp -d)
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"
owner_pids=()
stop_owners() {
  local pid
  for pid in "${owner_pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  owner_pids=()
}
app_dir=
cleanup() {
  [ -z "$app_dir" ] || end_programs_in "$app_dir"
  stop_owners; stop_trayer; stop_xvfb
  rm -rf "$work" "$app_dir"
}
at_exit cleanup

# own NAME...: a process owns these bus names until stop_owners.
own() {
  local out="$work/owner.${#owner_pids[@]}"
  "$Z3_BUILD/bin/bus_name_owner" "$@" >"$out" 2>&1 &
  owner_pids+=($!)
  wait_for "grep -qx owned '$out'" 10 || fail "could not own $*: $(cat "$out")"
}

# doctor [VAR=VALUE...]: runs `z3ctl doctor` with these variables changed;
# $status, $work/lines.
doctor() {
  status=0
  env "$@" timeout 20 "$z3ctl" doctor >"$work/lines" 2>"$work/errors" || status=$?
  [ "$status" -ne 124 ] || fail "doctor hung ($*)"
  [ ! -s "$work/errors" ] || fail "doctor wrote to stderr ($*): $(cat "$work/errors")"
  [ "$(wc -l <"$work/lines")" -eq 9 ] || fail "doctor ($*): not 9 lines: $(cat "$work/lines")"
  ! LC_ALL=C grep -q $'[\x80-\xff]' "$work/lines" || fail "doctor ($*): not English: $(cat "$work/lines")"
}
starts_a_line() {
  local got
  while IFS= read -r got; do [[ "$got" == "$1"* ]] && return 0; done <"$work/lines"
  return 1
}
# expect CASE EXIT LINE...: each LINE is a whole line, or a line's start
# when it ends in '*'.
expect() {
  local name=$1 exit_status=$2 line; shift 2
  [ "$status" -eq "$exit_status" ] || fail "$name: exit $status, want $exit_status: $(cat "$work/lines")"
  for line in "$@"; do
    if [ "${line: -1}" = '*' ]; then
      starts_a_line "${line%\*}" || fail "$name: no line starting '${line%\*}': $(cat "$work/lines")"
    else
      grep -qxF -- "$line" "$work/lines" || fail "$name: no line '$line': $(cat "$work/lines")"
    fi
  done
  echo "doctor: $name: ok"
}

searched="the hidraw devices (/dev/hidraw*) and the virtual mice in $Z3_VIRTUAL_MOUSE_DIR"
no_tray_fix="the program's tray icon cannot show; use a panel with a system tray (on GNOME, the AppIndicator extension)"

start_mouse doc
own org.kde.StatusNotifierWatcher org.freedesktop.Notifications
doctor
expect "x11 with everything" 0 \
  "[ok]   mouse: found at $Z3_VIRTUAL_MOUSE_DIR/doc, both collections usable" \
  "[ok]   session: x11; host keys: xtest: X11 session (DISPLAY=$DISPLAY)" \
  "[ok]   session bus: connected" \
  "[ok]   tray host: present (org.kde.StatusNotifierWatcher has an owner)" \
  "[ok]   notifications: server present (org.freedesktop.Notifications has an owner)" \
  "[info] autostart: off (turn it on: z3ctl autostart on)" \
  "[info] program: not running" \
  "[info] application profiles: the focus comes from x11"
# An X11 session does not need uinput, whatever the machine offers.
grep -qE '^\[(ok|info)\] +uinput: ' "$work/lines" || fail "uinput on X11: $(cat "$work/lines")"

send doc unplug
wait_for "! '$z3ctl' devices" 5 || fail "the mouse did not go"
doctor
expect "no mouse" 1 "[FAIL] mouse: none plugged in (looked among $searched): plug the mouse in" \
  "[ok]   session bus: connected"
send doc plug
wait_for "'$z3ctl' devices" 5 || fail "the mouse did not come back"

# Wayland needs a writable /dev/uinput; what this machine has decides the
# line, and without it the fix names the commands.
doctor DISPLAY= WAYLAND_DISPLAY=wayland-0
if [ -w /dev/uinput ]; then
  expect "wayland with uinput" 0 "[ok]   uinput: /dev/uinput is writable" \
    "[ok]   session: wayland; host keys: uinput: Wayland session (WAYLAND_DISPLAY=wayland-0)"
elif [ -e /dev/uinput ]; then
  expect "wayland, uinput not writable" 1 \
    "[FAIL] uinput: /dev/uinput is not writable for this user (*" \
    "[FAIL] session: wayland; host keys: none: Wayland session (WAYLAND_DISPLAY=wayland-0); uinput failed: *"
  grep -q 'fix: .*sudo udevadm trigger --action=change --sysname-match=uinput' "$work/lines" || fail "no uinput fix"
else
  expect "wayland without uinput" 1 \
    "[FAIL] uinput: /dev/uinput is missing (the uinput module is not loaded), and this session's host keys need it; fix: *" \
    "[FAIL] session: wayland; host keys: none: Wayland session (WAYLAND_DISPLAY=wayland-0); uinput failed: *"
  grep -q 'fix: .* && sudo modprobe uinput$' "$work/lines" || fail "no modprobe in the fix: $(cat "$work/lines")"
fi

# Nobody owns the names, no X11 tray: warnings, not faults.
stop_owners
doctor
expect "no tray host, no notification server" 0 \
  "[warn] tray host: none (no owner of org.kde.StatusNotifierWatcher or _NET_SYSTEM_TRAY_S0): $no_tray_fix" \
  "[warn] notifications: no server (org.freedesktop.Notifications has no owner): change notices are not shown; start one (the desktop's own, dunst or mako)"

start_trayer
doctor
expect "x11 tray only" 0 "[ok]   tray host: present (_NET_SYSTEM_TRAY_S0 has an owner)"
stop_trayer

# Autostart starts the program into the tray alone: without one it is a fault.
"$z3ctl" autostart on >/dev/null || fail "autostart on"
doctor
expect "autostart without a tray" 1 \
  "[FAIL] tray host: none (no owner of org.kde.StatusNotifierWatcher or _NET_SYSTEM_TRAY_S0): *" \
  "[info] autostart: on ($XDG_CONFIG_HOME/autostart/zerrat-z3.desktop)"
"$z3ctl" autostart off >/dev/null || fail "autostart off"

own org.zerrat.Z3
doctor
expect "program on the bus" 0 "[info] program: running (org.zerrat.Z3 on the session bus)"
stop_owners

# The single-instance lock tells without a bus.
# (Held by this shell: a holder in the background would keep ctest's pipe.)
exec {lock_fd}>"$XDG_RUNTIME_DIR/CORV_VantorApp.lock"
flock -n "$lock_fd" || fail "cannot take the instance lock"
doctor DBUS_SESSION_BUS_ADDRESS=
expect "no bus, program by its lock" 1 \
  "[FAIL] session bus: none (DBUS_SESSION_BUS_ADDRESS is not set): *" \
  "[warn] tray host: none (no owner of _NET_SYSTEM_TRAY_S0): $no_tray_fix" \
  "[info] notifications: not checked (no session bus)" \
  "[info] program: running (it holds its single-instance lock but is not on this session bus)"
exec {lock_fd}>&-

# A bus address nobody answers on: a reason, at once.
doctor DBUS_SESSION_BUS_ADDRESS="unix:path=$work/gone"
expect "dead bus" 1 "[FAIL] session bus: none (cannot connect to unix:path=$work/gone*"
# On a console, no bus is only a warning.
doctor DISPLAY= DBUS_SESSION_BUS_ADDRESS= XDG_SESSION_TYPE=tty
grep -qF "[warn] session bus: none (DBUS_SESSION_BUS_ADDRESS is not set)" "$work/lines" \
  || fail "console: $(cat "$work/lines")"

# The real program, seen running.
app_dir=$(make_app_copy)
"$app_dir/zerrat-z3" >/dev/null 2>&1 &
wait_for "'$z3ctl' doctor | grep -q '^\[info\] program: running ('" 20 || fail "the running program not seen"
end_programs_in "$app_dir"
doctor
expect "program ended" 0 "[info] program: not running"

status=0
"$z3ctl" doctor extra >/dev/null 2>"$work/errors" || status=$?
[ "$status" -eq 1 ] || fail "doctor extra: exit $status"
grep -qx 'usage: z3ctl doctor' "$work/errors" || fail "doctor extra: no usage"
echo "z3ctl doctor: ok"
