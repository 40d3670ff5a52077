#!/usr/bin/env bash
# The macro page of the real program under Xvfb with the virtual mouse: a
# macro is created by name, keys typed with xdotool are recorded (and reach
# no other window meanwhile), a middle-button step is inserted through the
# context menu, a pause is edited in place, a step deleted, repeat set to 3
# and saved; Macro.dat then holds exactly that record. The macro is exported
# and imported back through the file dialogs, and button 3 of the mouse,
# mapped to it, types the keys on the X server three times.
source "$(dirname "$0")/lib.sh"
private_network "$@"
private_runtime_dir
start_xvfb
app_dir=$(make_app_copy)
work=$(mktemp -d)
export Z3_VIRTUAL_MOUSE_DIR=$(mktemp -d)
commands="$work/mouse.in"
mkfifo "$commands"
exec 7<>"$commands"
cleanup() {
  kill "${app:-}" "${xev:-}" 2>/dev/null || true
  echo quit >&7 2>/dev/null || true
  wait "${mouse:-}" 2>/dev/null || true
  stop_xvfb
  rm -rf "$app_dir" "$Z3_VIRTUAL_MOUSE_DIR" "$work"
}
at_exit cleanup
skins="$app_dir/skins"

# An empty store, and button 3 of profile 2 playing macro 0 (code 41).
printf '[Macros]\nmacroNum=0\n' > "$app_dir/Macro.dat"
cat > "$app_dir/config.ini" <<'INI'
[Init]
CurConfig=2
[Config2]
K1=1
K2=2
K3=41
K4=4
K5=5
K6=6
DPI_LEVEL=0
WHEEL_STATUS=0
DPI_SET1=0
DPI_SET_EN1=1
DPI_SET2=1
DPI_SET_EN2=1
DPI_SET3=2
DPI_SET_EN3=1
DPI_SET4=3
DPI_SET_EN4=1
LED_STATUS=0
INI

# A window that logs the keys it receives: the playback's target, and the
# window that must receive nothing while a recording runs.
stdbuf -oL xev -geometry 300x150+950+700 -event keyboard > "$work/keys.log" 2>/dev/null &
xev=$!
wait_for "xdotool search --onlyvisible --name '^Event Tester\$'" 10 || fail "no key log window"
keylog=$(xdotool search --onlyvisible --name '^Event Tester$' | head -n 1)

"$Z3_BUILD/bin/z3-virtual-mouse" --name e2e <&7 >"$work/mouse.out" &
mouse=$!
wait_for "[ -d '$Z3_VIRTUAL_MOUSE_DIR/e2e' ]" 10 || fail "virtual mouse did not plug"
"$app_dir/zerrat-z3" &
app=$!
wait_for "xdotool search --onlyvisible --name '^${title}\$'" 20 || fail "no main window"
win=$(xdotool search --onlyvisible --name "^${title}\$" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$win")"
wx=$X wy=$Y

# rect FILE SECTION KEY: "x y w h" of a layout row (name,x,y,w,h,label).
rect() {
  tr -d '\r' < "$skins/$1" | awk -F'[=,]' -v s="[$2]" -v k="$3" \
    '$0 == s { on = 1; next } /^\[/ { on = 0 } on && $1 == k { print $3, $4, $5, $6; exit }'
}
# click BUTTON FILE SECTION KEY [DX DY]: a click at the row's centre (or at
# DX, DY inside it), in screen coordinates.
click() {
  local button=$1 x y w h
  read -r x y w h < <(rect "$2" "$3" "$4")
  local px=$((wx + x + ${5:-$((w / 2))})) py=$((wy + y + ${6:-$((h / 2))}))
  xdotool mousemove "$px" "$py" click "$button"
}
shot() { import -window root "$work/shot.png"; }
# crop_sum FILE SECTION KEY: a checksum of what the screen shows there.
crop_sum() {
  local x y w h
  read -r x y w h < <(rect "$1" "$2" "$3")
  import -window root -crop "${w}x${h}+$((wx + x))+$((wy + y))" rgb:- 2>/dev/null | md5sum
}
# wait_change FILE SECTION KEY BEFORE: until the area shows something else.
wait_change() {
  wait_for "[ \"\$(crop_sum $1 $2 $3)\" != '$4' ]" 10
}
list_sum() { crop_sum skin_advance.ini MACRODISPLAY 2; }

# To the macro page.
before=$(list_sum)
click 1 skin_main.ini BUTTONPOS 10
wait_change skin_advance.ini MACRODISPLAY 2 "$before" || fail "the macro page did not open"

# A new macro by name.
xdotool windowfocus --sync "$win"
click 1 skin_advance.ini EDIT 4
xdotool type --delay 40 e2emacro
before=$(crop_sum skin_advance.ini MACRODISPLAY 1)
click 1 skin_advance.ini BUTTONPOS 2
wait_change skin_advance.ini MACRODISPLAY 1 "$before" || fail "the new macro is not listed"

# Record a, b and c with real pauses, typed while another window has the focus.
before=$(crop_sum skin_advance.ini BUTTONPOS 4)
click 1 skin_advance.ini BUTTONPOS 4
wait_change skin_advance.ini BUTTONPOS 4 "$before" || fail "the record button did not change"
xdotool windowfocus "$keylog"
before=$(list_sum)
for key in a b c; do
  xdotool keydown "$key"; sleep 0.2; xdotool keyup "$key"; sleep 0.3
done
wait_change skin_advance.ini MACRODISPLAY 2 "$before" || fail "the recording shows no steps"
grep -q 'KeyPress event' "$work/keys.log" && fail "keys reached another window while recording"
before=$(crop_sum skin_advance.ini BUTTONPOS 4)
click 1 skin_advance.ini BUTTONPOS 4
wait_change skin_advance.ini BUTTONPOS 4 "$before" || fail "the recording did not stop"
# The keyboard is free again: keys reach the other window.
xdotool windowfocus --sync "$keylog"
xdotool key x
wait_for "grep -aq 'keysym 0x78, x' '$work/keys.log'" 10 || fail "the grab outlived the recording"
xdotool windowfocus --sync "$win"

# The height of a line: right-click line 0 and measure its highlight.
read -r lx ly lw lh < <(rect skin_advance.ini MACRODISPLAY 2)
before=$(list_sum)
click 3 skin_advance.ini MACRODISPLAY 2 4 3
wait_change skin_advance.ini MACRODISPLAY 2 "$before" || fail "right-click selected nothing"
shot
# Teal pixels (the selection) down a column near the list's left edge.
line=$(convert "$work/shot.png" -crop "1x${lh}+$((wx + lx + 3))+$((wy + ly))" +repage txt:- \
  | grep -o '#[0-9A-F]\{6\}' | while read -r c; do
      r=$((16#${c:1:2})) g=$((16#${c:3:2})) b=$((16#${c:5:2}))
      if [ "$r" -lt 32 ] && [ "$g" -gt 80 ] && [ "$b" -gt 110 ]; then echo x; fi
    done | wc -l)
[ "$line" -ge 10 ] && [ "$line" -le 40 ] || fail "no selected line of sensible height ($line)"
# menu KEYS...: keys for the open context menu (it has the keyboard).
# The open menu (and its submenus) are windows of the program besides the main one.
menu() {
  wait_for "[ \$(xdotool search --onlyvisible --pid $app | wc -l) -ge 2 ]" 5 || fail "no context menu"
  xdotool key --delay 80 "$@"
}
# line_click N: right-click line N.
line_click() {
  local s; s=$(list_sum)
  click 3 skin_advance.ini MACRODISPLAY 2 4 $(($1 * line + line / 2))
  wait_change skin_advance.ini MACRODISPLAY 2 "$s" || true # the line may be selected already
}

# Insert a middle-button release after step 0 ("选项后添加 › 中键 › 释放").
before=$(list_sum)
menu Down Down Right Down Down Right Down Return
wait_change skin_advance.ini MACRODISPLAY 2 "$before" || fail "no step inserted"

# Edit the pause of step 0 (line 1) in place: 250.
line_click 1
before=$(list_sum)
menu Down Down Down Return
wait_change skin_advance.ini MACRODISPLAY 2 "$before" || fail "no pause edit opened"
before=$(list_sum)
xdotool key ctrl+a
xdotool type 250
xdotool key Return
wait_change skin_advance.ini MACRODISPLAY 2 "$before" || fail "the pause edit did not close"

# Delete the press of c (step 5, line 10).
line_click 10
before=$(list_sum)
menu Down Down Down Down Return
wait_change skin_advance.ini MACRODISPLAY 2 "$before" || fail "no step deleted"

# Repeat on, count 3, saved.
before=$(crop_sum skin_advance.ini EDIT 3)
click 1 skin_advance.ini BUTTONPOS 6
wait_change skin_advance.ini EDIT 3 "$before" || true
click 1 skin_advance.ini EDIT 3
xdotool key ctrl+a
xdotool type 3
saved_before=$(md5sum < "$app_dir/Macro.dat")
click 1 skin_advance.ini BUTTONPOS 5
wait_for "[ \"\$(md5sum < '$app_dir/Macro.dat')\" != '$saved_before' ]" 10 || fail "Macro.dat not saved"

# Macro.dat holds exactly the edited macro, read through the file format.
check_record() {
  python3 - "$1" <<'PY' || fail "wrong record in $1"
import sys
text = open(sys.argv[1], encoding="utf-8").read().replace("\r", "")
section = text.split("[Macros]\n", 1)[1]
keys = dict(line.split("=", 1) for line in section.splitlines() if "=" in line)
assert keys["macroNum"] == "1", keys["macroNum"]
digits = keys["0"]
assert len(digits) == 3192 and digits.isdigit(), len(digits)
b = [int(digits[3 * j:3 * j + 3]) for j in range(1064)]
name = bytes(b[0:40]).decode("utf-16-le").split("\0")[0]
assert name == "e2emacro", name
assert all(v == 0 for v in b[2 * len(name):40]), "bytes after the name"
assert (b[40], b[41] | b[42] << 8) == (1, 3), ("repeat", b[40:43])
steps = [(b[44 + 4 * k], b[45 + 4 * k], b[46 + 4 * k] | b[47 + 4 * k] << 8) for k in range(b[43])]
expected = [(65, 1), (242, 2), (65, 2), (66, 1), (66, 2), (67, 2)]
assert [s[:2] for s in steps] == expected, steps
pauses = [s[2] for s in steps]
assert pauses[0] == 250 and pauses[1] == 30 and pauses[5] == 30, pauses
for k, low in ((2, 300), (3, 200), (4, 300)):
    assert low - 20 <= pauses[k] <= low + 700, ("pause", k, pauses)
print("record:", name, steps)
PY
}
check_record "$app_dir/Macro.dat"

# Export, then delete the macro and import it back.
# wait_dialog TITLE: until the file dialog is shown and has the keyboard.
wait_dialog() {
  wait_for "xdotool search --onlyvisible --name '^$1\$'" 10 || fail "no '$1' dialog"
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)"
}
click 1 skin_advance.ini BUTTONPOS 1
wait_dialog 'Save As'
xdotool type "$work/exported"
xdotool key Return
wait_for "[ -s '$work/exported.dat' ]" 10 || fail "nothing exported (default extension .dat)"
check_record "$work/exported.dat"
before=$(crop_sum skin_advance.ini MACRODISPLAY 1)
click 1 skin_advance.ini BUTTONPOS 3
wait_change skin_advance.ini MACRODISPLAY 1 "$before" || fail "the macro was not deleted"
click 1 skin_advance.ini BUTTONPOS 0
wait_dialog 'Open'
before=$(crop_sum skin_advance.ini MACRODISPLAY 1)
xdotool type "$work/exported.dat"
xdotool key Return
wait_change skin_advance.ini MACRODISPLAY 1 "$before" || fail "the import shows no macro"
saved_before=$(md5sum < "$app_dir/Macro.dat")
click 1 skin_advance.ini BUTTONPOS 5
wait_for "[ \"\$(md5sum < '$app_dir/Macro.dat')\" != '$saved_before' ]" 10 || true
check_record "$app_dir/Macro.dat"

# Button 3 plays the macro: the keys reach the focused window, three times.
echo arm >&7
# The arming report shows nowhere outside the program: give it a moment.
sleep 0.5
xdotool windowfocus --sync "$keylog"
# xev keeps writing at its offset: the truncated start reads as NUL bytes.
: > "$work/keys.log"
echo "press 3" >&7
wait_for "[ \$(grep -ac 'KeyRelease event' '$work/keys.log') -ge 6 ]" 20 || { cat "$work/keys.log"; fail "the macro was not played three times"; }
sleep 1 # nothing more may follow
sequence=$(grep -a -A2 -E '^Key(Press|Release) event' "$work/keys.log" \
  | awk '/^KeyPress/ { t = "down" } /^KeyRelease/ { t = "up" } /keysym/ { match($0, /keysym 0x[0-9a-f]+, [^)]+/); k = substr($0, RSTART, RLENGTH); sub(/.*, /, "", k); print t, k }' \
  | tr '\n' ' ')
expected=""
for _ in 1 2 3; do expected+="down a up a down b up b "; done
[ "$sequence" = "$expected" ] || fail "played: '$sequence', expected '$expected'"
# A recording running when the mouse is removed ends with the program, and
# the keyboard with it.
before=$(crop_sum skin_advance.ini BUTTONPOS 4)
click 1 skin_advance.ini BUTTONPOS 4
wait_change skin_advance.ini BUTTONPOS 4 "$before" || fail "the second recording did not start"
echo unplug >&7
wait_for "! kill -0 $app" 20 || fail "the program outlived the mouse"
app=
xdotool windowfocus --sync "$keylog"
xdotool key z
wait_for "grep -aq 'keysym 0x7a, z' '$work/keys.log'" 10 || fail "the keyboard stayed grabbed after the program ended"
echo "macro page: ok"
