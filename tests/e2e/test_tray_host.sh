#!/usr/bin/env bash
# A tray host that starts or goes away while the window is hidden, the login
# start (`z3ctl autostart on`, then its entry's command: --tray) and a second
# start that brings a hidden window back where no tray host runs.
source "$(dirname "$0")/lib.sh"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/tray_lib.sh"
start_xvfb
unset DBUS_SESSION_BUS_ADDRESS
app_dir=$(make_app_copy)
config_home=$(mktemp -d)
cleanup() {
  end_programs_in "$app_dir"
  stop_trayer; stop_mice; stop_xvfb
  rm -rf "$app_dir" "$config_home"
}
at_exit cleanup
start_mouse host

# No tray host: hiding still hides; a host that starts later gets the icon.
"$app_dir/zerrat-z3" &
app=$!
wait_for main_shown 20 || fail "no main window"
click_region 13
wait_for "! main_shown" 10 || fail "window not hidden without a tray host"
start_trayer
wait_for icon_shown 10 || fail "a tray host started later did not get the icon"
echo "tray host started after the hide: icon docked"

# The host goes away: the program stays, hidden; a new host gets the icon.
stop_trayer
kill -0 "$app" || fail "program ended with the tray host"
main_shown && fail "window shown when the tray host went away"
start_trayer
wait_for icon_shown 10 || fail "a restarted tray host did not get the icon"
echo "tray host restarted: icon docked again"

# Without any host a second start of the program brings the window back.
stop_trayer
timeout 10 "$app_dir/zerrat-z3" || fail "second copy failed"
wait_for main_shown 10 || fail "second start did not show the hidden window"
kill "$app"; wait "$app" 2>/dev/null || true
app=
echo "no tray host: a second start shows the window"

# Autostart at login: the entry's command starts straight into the tray.
export XDG_CONFIG_HOME=$config_home
"$app_dir/z3ctl" autostart status | grep -qx off || fail "autostart on before it was turned on"
"$app_dir/z3ctl" autostart on >/dev/null || fail "autostart on failed"
entry="$config_home/autostart/zerrat-z3.desktop"
[ -f "$entry" ] || fail "no autostart entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "$app_dir/zerrat-z3 --tray" ] || fail "Exec=$exec_line"
"$app_dir/z3ctl" autostart status | grep -qx "on $entry" || fail "status does not say on"
start_trayer
$exec_line &
app=$!
wait_for icon_shown 20 || fail "--tray showed no icon"
main_shown && fail "--tray showed the window"
read -r ix iy iw ih <<<"$(tray_icon)"
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click --repeat 2 --delay 60 1
wait_for main_shown 10 || fail "double-click did not show the window started in the tray"
"$app_dir/z3ctl" autostart off >/dev/null || fail "autostart off failed"
[ -e "$entry" ] && fail "autostart entry still there"
"$app_dir/z3ctl" autostart status | grep -qx off || fail "status does not say off"
echo "autostart: entry written, --tray start, entry removed"
