#!/usr/bin/env bash
# The profile follows the focus on GNOME, against a fake GNOME Shell on a
# private session bus: the program's Shell extension (played by the fake)
# reports the focused window when the program appears and at each change;
# the mapped profiles' reports reach the virtual mouse and the desktop gives
# the default. A Shell without the extension: the program tells once how to
# enable it.
source "$(dirname "$0")/lib.sh"
private_network "$@"
private_session_bus "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/shell_lib.sh"
start_xvfb
app_dir=$(make_app_copy)
z3ctl="$app_dir/z3ctl"
mouse_name=gnome
cleanup() { stop_window_app; stop_shell; stop_mice; stop_xvfb; rm -rf "$app_dir"; }
at_exit cleanup
export XDG_CURRENT_DESKTOP=ubuntu:GNOME

write_three_profiles
for change in "add org.gnome.Calculator 2" "add firefox 3" "default 1"; do
  "$z3ctl" rules $change || fail "z3ctl rules $change"
done

# The focus of the moment is told as soon as the program is on the bus:
# the calculator has it before the program starts.
start_shell gnome
activate org.gnome.Calculator gnome-calculator gnome-calculator Calculator 0
start_mouse "$mouse_name"
start_window_app
wait_for "[ \"\$(ini_value Init CurConfig)\" = 2 ] && [ \$(report_count) -ge 16 ]" 10 \
  || { cat "$app_dir/stderr.log" "$vm_dir/shell.out" >&2; fail "the focus at start was not followed"; }
grep -q 'focus from gnome' "$app_dir/stderr.log" || fail "not the GNOME backend: $(cat "$app_dir/stderr.log")"
[ "$("$z3ctl" rules list | tail -n 1)" = "backend gnome" ] || fail "list: $("$z3ctl" rules list)"

focus_gives "activate '' firefox Navigator 'Mozilla Firefox' 0" 3
focus_gives "shell_says none" 1
focus_gives "activate org.gnome.Calculator gnome-calculator gnome-calculator Calculator 0" 2
echo "the extension's reports switch profiles, nothing focused gives the default: ok"
message_boxes "$window" >/dev/null && fail "a message box although the extension reports"
stop_window_app
stop_shell
! grep -q '^\[GnomeExtension\]' "$app_dir/settings.ini" || fail "the extension notice was marked shown"

# A Shell without the extension: told once how to enable it.
start_shell gnome-bare
start_window_app
wait_for "message_boxes '$window'" 15 || { cat "$app_dir/stderr.log" >&2; fail "no word about the extension"; }
box=$(message_boxes "$window" | head -n 1)
xdotool getwindowname "$box" >/dev/null
grep -A1 '^\[GnomeExtension\]' "$app_dir/settings.ini" | grep -qx 'NoticeShown=1' \
  || fail "the notice is not remembered: $(cat "$app_dir/settings.ini")"
dismiss_boxes Return "$window" || fail "the message box did not close"
echo "without the extension, the user is told once: ok"
