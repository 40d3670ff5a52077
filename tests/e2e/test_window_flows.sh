#!/usr/bin/env bash
# The main window driven like a user does, clicking the centres of the
# skin's own regions: profile selection and apply, the DPI stages, the
# wheel, the LED mode, save, reset, the prompt that blinks until the arming
# report, hiding and a second start, dragging, and the mouse's removal.
source "$(dirname "$0")/lib.sh"
private_network "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/window_lib.sh"
start_xvfb
app_dir=$(make_app_copy)
mouse_name=flows
cleanup() { stop_window_app; stop_mice; stop_xvfb; rm -rf "$app_dir"; }
at_exit cleanup

# Macros recorded by the user, which a reset replaces by the default set.
printf '[Macros]\r\nmacroNum=00\r\n' >"$app_dir/Macro.dat"
start_mouse "$mouse_name"
start_window_app

# Profile 2 selected, then applied: its button 4 (a host action) goes out
# as "report to the host", and CurConfig follows.
click_region skin_main.ini 5
n=$(report_count)
click_region skin_main.ini 3
wait_reports "$n" || fail "apply sent nothing"
wait_for "[ \"\$(ini_value Init CurConfig)\" = 2 ]" 5 || fail "CurConfig not 2 after apply"
reports | tail -n +$((n + 1)) | grep -q '^feature 07 10 04 1F' || { reports; fail "profile 2 not sent"; }
echo "profile selection and apply: ok"

# The prompt's button region (68 + the first host button, 4) blinks until
# the mouse arms the host actions, then stays still.
read -r px py < <(region_centre skin_main.ini 72)
colours() { for _ in 1 2 3 4 5 6; do pixel "$px" "$py"; sleep 0.25; done | sort -u | wc -l; }
[ "$(colours)" -ge 2 ] || fail "the prompt does not blink"
send "$mouse_name" arm
wait_for "[ \$(colours) -eq 1 ]" 10 || fail "the prompt still blinks after the arming report"
echo "prompt blinks until armed: ok"

# DPI stages of profile 2 (stages 1..3 enabled, 4 not): disabling the
# active stage moves the level up to the next enabled one; the last enabled
# stage stays enabled; a disabled stage cannot be made active.
[ "$(ini_value Config2 DPI_SET_EN4)" = 0 ] || fail "precondition: stage 4 of profile 2 is disabled"
click_region skin_main.ini 41 # stage 1 active
for stage_region in 27 28 29; do click_region skin_main.ini "$stage_region"; done
click_region skin_main.ini 41 # refused: stage 1 is disabled now
click_region skin_main.ini 0  # save
wait_for "[ \"\$(ini_value Config2 DPI_SET_EN1)\" = 0 ]" 5 || { cat "$app_dir/config.ini"; fail "toggles not saved"; }
for want in "1 0" "2 0" "3 1" "4 0"; do
  read -r stage flag <<<"$want"
  [ "$(ini_value Config2 "DPI_SET_EN$stage")" = "$flag" ] || fail "stage $stage enable flag is not $flag"
done
[ "$(ini_value Config2 DPI_LEVEL)" = 2 ] || fail "level did not follow to the last enabled stage"
echo "stage enable with the last-stage rule: ok"

# Stage 1 enabled and made active, its value set to the slider's last
# position (code 4), the wheel reversed.
click_region skin_main.ini 27
click_region skin_main.ini 41
click_region skin_main.ini 49
click_region skin_main.ini 33
click_region skin_main.ini 0
wait_for "[ \"\$(ini_value Config2 DPI_SET1)\" = 4 ]" 5 || fail "stage value not saved"
[ "$(ini_value Config2 DPI_LEVEL)" = 0 ] || fail "active stage not saved"
[ "$(ini_value Config2 DPI_SET_EN1)" = 1 ] || fail "stage 1 not enabled"
[ "$(ini_value Config2 WHEEL_STATUS)" = 1 ] || fail "wheel not saved"
echo "active stage, stage value, wheel, save: ok"

# LED mode: chosen on the colour page, sent by the next apply only.
click_region skin_main.ini 11
n=$(report_count)
click_region skin_color.ini 3
sleep 0.3 # nothing may arrive: give a wrong send the time to show up
[ "$(report_count)" -eq "$n" ] || fail "choosing the LED mode sent a report"
click_region skin_main.ini 3
wait_reports "$n" || fail "apply on the colour page sent nothing"
wait_for "[ \"\$(ini_value Config2 LED_STATUS)\" = 3 ]" 5 || fail "LED mode not applied"
echo "LED mode shown, then applied: ok"

# Reset asks first, in a message box beside the window. Escape keeps
# everything: the edited profile 2, the user's macros, the mouse.
click_region skin_main.ini 9
n=$(report_count)
# answer_question KEY: presses KEY in the question box until the box goes.
answer_question() {
  wait_for "message_boxes $window" 10 || fail "no question before the reset"
  dismiss_boxes "$1" "$window" || fail "the question did not close on $1"
}
click_region skin_main.ini 16
answer_question Escape
sleep 0.3 # nothing may arrive: give a wrong reset the time to show up
[ "$(report_count)" -eq "$n" ] || fail "a cancelled reset sent reports"
[ "$(ini_value Config2 WHEEL_STATUS)" = 1 ] || fail "a cancelled reset changed profile 2"
grep -q 'macroNum=00' "$app_dir/Macro.dat" || fail "a cancelled reset changed the macros"
echo "reset cancelled with Escape: ok"

# Enter confirms: profile 1 from the defaults, the others from the presets,
# the default macros, and the active profile (still 2) sent.
click_region skin_main.ini 16
answer_question Return
wait_reports "$n" || fail "reset sent nothing"
wait_for "[ \"\$(ini_value Config1 K6)\" = 6 ]" 5 || fail "Config1 not reset"
for key in K1 K2 K3 K4 K5 K6 DPI_LEVEL WHEEL_STATUS DPI_SET1 DPI_SET_EN1 LED_STATUS; do
  for profile in 2 3 4 5; do
    want=$(ini_value "CfgReset$profile" "$key")
    [ "$(ini_value "Config$profile" "$key")" = "${want:-0}" ] || fail "Config$profile $key not reset"
  done
done
# (Macro.dat keeps its own line ends.)
diff <(tr -d '\r' <"$app_dir/Macro.dat") <(tr -d '\r' <"$app_dir/skins/defMacro.dat") >/dev/null \
  || fail "Macro.dat is not the default set"
[ "$(ini_value Init CurConfig)" = 2 ] || fail "reset changed the active profile"
echo "reset: ok"

# Dragging by the background moves the window.
read -r x0 y0 < <(xdotool getwindowgeometry "$window" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
read -r _ by _ < <(region_rect skin_main.ini 1)
xdotool mousemove --window "$window" 300 "$((by - 8))" mousedown 1
xdotool mousemove_relative --sync 40 30 2>/dev/null || xdotool mousemove_relative 40 30
xdotool mouseup 1
wait_for "xdotool getwindowgeometry $window | grep -q 'Position: $((x0 + 40)),$((y0 + 30))'" 5 \
  || { xdotool getwindowgeometry "$window"; fail "dragging did not move the window"; }
echo "drag: ok"

# Hidden to the tray (no tray here: just hidden), a second start brings it
# back and ends at once.
click_region skin_main.ini 13
wait_for "! xwininfo -id $window | grep -q IsViewable" 5 || fail "window not hidden"
timeout 10 "$app_dir/zerrat-z3" || fail "second start failed"
wait_for "xwininfo -id $window | grep -q IsViewable" 5 || fail "second start did not restore the window"
echo "hide and restore: ok"

# Removing the mouse ends the program.
send "$mouse_name" unplug
wait_for "! kill -0 $app" 10 || fail "program still runs without the mouse"
wait "$app" || { tail -n 60 "$app_dir/stderr.log" >&2; fail "program ended with an error"; }
app=
echo "window flows: ok"
