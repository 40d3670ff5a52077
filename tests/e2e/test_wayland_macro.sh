#!/usr/bin/env bash
# Recording a macro on a Wayland compositor (headless sway), where a program
# gets only the keys typed into its own window: the keys typed there with a
# keyboard of the standard layout (our virtual keyboard) are recorded by
# their scan codes, the user is told once that only this window's keys are
# recorded, and Macro.dat holds the steps.
source "$(dirname "$0")/wayland_lib.sh"
wayland_test wlmacro "$@"
skins="$app_dir/skins"

# click FILE SECTION KEY: a click at the centre of a layout row.
rect() {
  tr -d '\r' <"$skins/$1" | awk -F'[=,]' -v s="[$2]" -v k="$3" \
    '$0 == s { on = 1; next } /^\[/ { on = 0 } on && $1 == k { print $3, $4, $5, $6; exit }'
}
point() {
  local x y w h
  read -r x y w h < <(rect "$1" "$2" "$3")
  point_at $((main_x + x + w / 2)) $((main_y + y + h / 2))
}
click() {
  point "$@"
  pointer click
}
# crop_sum FILE SECTION KEY: a checksum of what the screen shows there.
crop_sum() {
  local x y w h
  read -r x y w h < <(rect "$1" "$2" "$3")
  shot && convert "$shot_file" -crop "${w}x${h}+$((main_x + x))+$((main_y + y))" rgb:- | md5sum
}
wait_change() { wait_for "[ \"\$(crop_sum $1 $2 $3)\" != '$4' ]" 10; }
# type_keys CODE...: each key pressed and released (evdev numbers).
type_keys() { local code; for code in "$@"; do keyboard key "$code"; done; }
boxes() { view_count "$title"; }

start_sway
start_pointer
start_keyboard
start_mouse "$mouse_name"
"$app_dir/zerrat-z3" 2>"$app_dir/stderr.log" &
app=$!
wait_for "[ -n \"\$(main_origin)\" ]" 20 || { cat "$app_dir/stderr.log" >&2; fail "no main window"; }
wait_for "[ \$(report_count) -ge 8 ]" 20 || fail "start-up apply did not reach the mouse"
read -r main_x main_y < <(main_origin)
wait_for_window_input

# To the macro page; a new macro named by typing into its field. The
# pointer is in place before the picture is taken (the cursor changes it
# too).
point skin_main.ini BUTTONPOS 10
before=$(crop_sum skin_advance.ini MACRODISPLAY 2)
pointer click
wait_change skin_advance.ini MACRODISPLAY 2 "$before" || fail "the macro page did not open"
click skin_advance.ini EDIT 4
keyboard down 29 # Ctrl+A: the field holds the current macro's name
type_keys 30
keyboard up 29
type_keys 17 38 # w l
before=$(crop_sum skin_advance.ini MACRODISPLAY 1)
click skin_advance.ini BUTTONPOS 2
wait_change skin_advance.ini MACRODISPLAY 1 "$before" || fail "the new macro is not listed"

# The first recording tells the user, once, that only this window's keys
# are recorded; Enter closes the box and is not recorded.
before=$(crop_sum skin_advance.ini BUTTONPOS 4)
click skin_advance.ini BUTTONPOS 4
wait_for "[ \$(boxes) -eq 2 ]" 10 || fail "no word that only this window's keys are recorded"
keyboard key 28
wait_for "[ \$(boxes) -eq 1 ]" 10 || fail "the recording notice did not close on Enter"
grep -q '^\[Recording\]' "$app_dir/settings.ini" || fail "the recording notice was not remembered"
wait_change skin_advance.ini BUTTONPOS 4 "$before" || fail "the record button did not change"
# a and b typed into the window, Shift held over b.
before=$(crop_sum skin_advance.ini MACRODISPLAY 2)
type_keys 30
keyboard down 42
type_keys 48
keyboard up 42
wait_change skin_advance.ini MACRODISPLAY 2 "$before" || fail "the recording shows no steps"
before=$(crop_sum skin_advance.ini BUTTONPOS 4)
click skin_advance.ini BUTTONPOS 4
wait_change skin_advance.ini BUTTONPOS 4 "$before" || fail "the recording did not stop"

saved_before=$(md5sum <"$app_dir/Macro.dat")
click skin_advance.ini BUTTONPOS 5
wait_for "[ \"\$(md5sum < '$app_dir/Macro.dat')\" != '$saved_before' ]" 10 || fail "Macro.dat not saved"

# Macro.dat: the macro "wl" with the keys' virtual-key codes (A, Shift, B)
# as their scan codes give them; press 1, release 2.
python3 - "$app_dir/Macro.dat" <<'PY' || fail "wrong record in Macro.dat"
import sys
text = open(sys.argv[1], encoding="utf-8").read().replace("\r", "")
keys = dict(line.split("=", 1) for line in text.split("[Macros]\n", 1)[1].splitlines() if "=" in line)
found = None
names = []
for index in range(int(keys["macroNum"])):
    digits = keys[str(index)]
    b = [int(digits[3 * j:3 * j + 3]) for j in range(len(digits) // 3)]
    name = bytes(b[0:40]).decode("utf-16-le").split("\0")[0]
    names.append(name)
    if name == "wl":
        found = [(b[44 + 4 * k], b[45 + 4 * k]) for k in range(b[43])]
assert found is not None, ("no macro wl", names, [(b[44 + 4 * k], b[45 + 4 * k]) for k in range(b[43])])
expected = [(65, 1), (65, 2), (160, 1), (66, 1), (66, 2), (160, 2)]
assert found == expected, found
print("recorded:", found)
PY

# A second recording starts with no notice.
before=$(crop_sum skin_advance.ini BUTTONPOS 4)
click skin_advance.ini BUTTONPOS 4
wait_change skin_advance.ini BUTTONPOS 4 "$before" || fail "the second recording did not start"
before=$(crop_sum skin_advance.ini MACRODISPLAY 2)
type_keys 46
wait_change skin_advance.ini MACRODISPLAY 2 "$before" || fail "the second recording shows no steps"
[ "$(boxes)" -eq 1 ] || fail "the recording notice was shown again"
click skin_advance.ini BUTTONPOS 4
echo "recording on Wayland: this window's keys by scan code, told once"
