#!/usr/bin/env bash
# The function menu, its advanced menu and the left-button warning in the
# running program, under Xvfb with the virtual mouse. Every click lands at a
# point computed from the skin's own files (layout rows, mask sizes); what a
# choice stored is read from the reports of the next apply, a macro choice
# is played through the listener, and the menus' looks are read from the
# screen with the flat-colour test skin.
# window_lib.sh's region and pixel helpers are redefined below.
source "$(dirname "$0")/lib.sh"
private_network "$@"
private_runtime_dir
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/virtual_mouse_lib.sh"
app_dir=$(make_app_copy)
cleanup() {
  kill "${app:-}" "${watcher:-}" 2>/dev/null || true
  wait "${app:-}" "${watcher:-}" 2>/dev/null || true
  stop_xvfb
  stop_mice
  rm -rf "$app_dir"
}
at_exit cleanup
menu_title='MainMenuDlg'
sub_title='SubMenuDlg'
warning_title='WarningDlg'
skins="$app_dir/skins"

# layout FILE KEY: x y width height of BUTTONPOS row KEY.
layout() {
  awk -F, -v key="$2" '/^\[/ {in_s = ($0 == "[BUTTONPOS]"); next}
    in_s && index($0, key "=") == 1 {print $2, $3, $4, $5; exit}' "$skins/$1"
}
picture_size() { identify -format '%w %h\n' "$skins/$1"; }
visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
# origin TITLE: the screen position of a window's top-left corner.
origin() {
  xdotool getwindowgeometry --shell "$(visible "$1")" | awk -F= '/^X=/ {x = $2} /^Y=/ {y = $2} END {print x, y}'
}
click_at() { xdotool mousemove --sync "$1" "$2" click 1; }
# Centre of a main-window region, in screen pixels.
region_centre() {
  local x y w h
  read -r x y w h < <(layout skin_main.ini "$1")
  echo $((main_x + x + w / 2)) $((main_y + y + h / 2))
}
# Bottom-left corner of a main-window region: where its popups open.
region_anchor() {
  local x y w h
  read -r x y w h < <(layout skin_main.ini "$1")
  echo $((main_x + x)) $((main_y + y + h))
}
click_region() { local cx cy; read -r cx cy < <(region_centre "$1"); click_at "$cx" "$cy"; }
# Middle of row ROW of a menu window whose rows are HEIGHT high.
row_point() { local ox oy; read -r ox oy < <(origin "$1"); echo $((ox + $3 / 2)) $((oy + ($2 - 1) * $4 + $4 / 2)); }
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- | awk 'NR == 2 {print $3}'; }
crop_sum() {
  local x y w h
  read -r x y w h < <(layout skin_main.ini "$1")
  import -window root -crop "${w}x${h}+$((main_x + x))+$((main_y + y))" rgb:- | md5sum
}

# start_program: runs the program on the config.ini given on stdin and waits
# for its window and for the start-up apply (8 reports: six buttons, then
# wheel and DPI/LED), so that later reports come from the test's applies.
start_program() {
  local before
  before=$(grep -c '^feature' "$vm_dir/m.out" || true)
  cat >"$app_dir/config.ini"
  "$app_dir/zerrat-z3" 2>"$vm_dir/app.err" &
  app=$!
  wait_for "[ -n \"\$(visible '$title')\" ]" 20 || fail "no main window"
  wait_for "[ \$(grep -c '^feature' '$vm_dir/m.out') -ge $((before + 8)) ]" 20 || fail "no apply at start-up"
  read -r main_x main_y < <(origin "$title")
}
stop_program() {
  kill "$app"; wait "$app" 2>/dev/null || true; app=
}
# apply_expect LINE...: clicks apply and waits for each report LINE among the
# reports it sends.
apply_expect() {
  local before line
  before=$(grep -c '^feature' "$vm_dir/m.out" || true)
  click_region 3
  for line in "$@"; do
    wait_for "tail -n +$((before + 1)) '$vm_dir/m.out' | grep -qx 'feature $line 00 00 00 00'" 10 \
      || fail "apply did not send $line: $(tail -n +$((before + 1)) "$vm_dir/m.out")"
  done
}
wait_closed() { wait_for "[ -z \"\$(visible '$1')\" ]" 10 || fail "$1 still shown"; }
wait_shown() { wait_for "[ -n \"\$(visible '$1')\" ]" 10 || fail "$1 not shown"; }
expect_at() { [ "$(origin "$1")" = "$2" ] || fail "$1 at $(origin "$1"), want $2"; }

start_xvfb
start_mouse m

# --- The default skin. ---
read -r menu_w menu_mask_h < <(picture_size menu_mask.jpg)
row_h=$((menu_mask_h / 10))
read -r adv_w adv_mask_h < <(picture_size 'advanced menu_mask.jpg')
adv_h=$((adv_mask_h / 12))
start_program <<'INI'
[Init]
CurConfig=1
[Config1]
K1=1
K2=2
K3=3
K4=4
K5=5
K6=6
INI

# Button 2's label opens the menu at the region's bottom-left corner, with
# no warning (button 1 keeps the left click); row 3 stores 3 and the next
# apply sends it; the label on the main page changes at once.
read -r apply_x apply_y < <(region_centre 3)
xdotool mousemove --sync "$apply_x" "$apply_y"
label_before=$(crop_sum 18)
click_region 18
wait_shown "$menu_title"
expect_at "$menu_title" "$(region_anchor 18)"
[ -z "$(visible "$warning_title")" ] || fail "warning shown while button 1 has the left click"
click_at $(row_point "$menu_title" 3 "$menu_w" "$row_h")
wait_closed "$menu_title"
xdotool mousemove --sync "$apply_x" "$apply_y"
wait_for "[ \"\$(crop_sum 18)\" != '$label_before' ]" 5 || fail "button 2's label did not change"
apply_expect "07 10 02 03"

# A category row opens its advanced menu beside the menu, its bottom in line
# with the row; row 3 of category 8 stores 23 (the mouse's function 15).
click_region 19
wait_shown "$menu_title"
read -r menu_x menu_y < <(origin "$menu_title")
xdotool mousemove --sync $(row_point "$menu_title" 8 "$menu_w" "$row_h")
wait_shown "$sub_title"
expect_at "$sub_title" "$((menu_x + menu_w)) $((menu_y + 2 * row_h))"
click_at $(row_point "$sub_title" 3 "$adv_w" "$adv_h")
wait_closed "$sub_title"
wait_closed "$menu_title"
apply_expect "07 10 03 0F"

# The macro category: row 2 stores 42, the button reports to the host, and
# once armed its press plays the second stored macro (Space, then C).
click_region 20
wait_shown "$menu_title"
xdotool mousemove --sync $(row_point "$menu_title" 9 "$menu_w" "$row_h")
wait_shown "$sub_title"
click_at $(row_point "$sub_title" 2 "$adv_w" "$adv_h")
wait_closed "$menu_title"
apply_expect "07 10 04 1F"
xinput test-xi2 --root >"$vm_dir/xi" 2>&1 &
watcher=$!
sleep 0.5 # xinput selects its events a moment after it starts; it signals nothing
send m arm
send m "press 4"
wait_for "[ \$(grep -c 'RawKeyRelease' '$vm_dir/xi') -ge 2 ]" 10 || fail "the macro typed nothing"
keys=$(awk '/RawKeyPress/ {t = "down"} /RawKeyRelease/ {t = "up"} /detail:/ && t {print t, $2; t = ""}' "$vm_dir/xi" | tr '\n' ' ')
[ "$keys" = "down 65 up 65 down 54 up 54 " ] || fail "the macro played: $keys"
kill "$watcher"; wait "$watcher" 2>/dev/null || true; watcher=

# Button 1 is the only left button: the warning comes first, at the same
# anchor; Escape and its second button open no menu, its first button does.
read -r warn_x warn_y < <(region_anchor 17)
click_region 17
wait_shown "$warning_title"
expect_at "$warning_title" "$warn_x $warn_y"
xdotool key Return
wait_shown "$warning_title" # Enter does nothing
xdotool key Escape
wait_closed "$warning_title"
! wait_for "[ -n \"\$(visible '$menu_title')\" ]" 1 || fail "a menu opened after Escape"
read -r second_x second_y second_w second_h < <(layout LBWarning.ini 1)
click_region 17
wait_shown "$warning_title"
click_at $((warn_x + second_x + second_w / 2)) $((warn_y + second_y + second_h / 2))
wait_closed "$warning_title"
! wait_for "[ -n \"\$(visible '$menu_title')\" ]" 1 || fail "a menu opened after the second button"
read -r first_x first_y first_w first_h < <(layout LBWarning.ini 0)
click_region 17
wait_shown "$warning_title"
click_at $((warn_x + first_x + first_w / 2)) $((warn_y + first_y + first_h / 2))
wait_closed "$warning_title"
wait_shown "$menu_title"
expect_at "$menu_title" "$warn_x $warn_y"
# Leaving no left button: the next button takes it over.
click_at $(row_point "$menu_title" 3 "$menu_w" "$row_h")
wait_closed "$menu_title"
apply_expect "07 10 01 03" "07 10 02 01"

# A press elsewhere on the main page closes an open menu.
click_region 21
wait_shown "$menu_title"
click_region 9
wait_closed "$menu_title"

# Unplugging the mouse with both menus open ends the program and leaves no
# menu behind.
click_region 21
wait_shown "$menu_title"
xdotool mousemove --sync $(row_point "$menu_title" 10 "$menu_w" "$row_h")
wait_shown "$sub_title"
send m unplug
wait_for "! kill -0 $app" 10 || fail "the program still runs after the unplug"
wait "$app" 2>/dev/null || true
app=
[ -z "$(visible "$menu_title")" ] && [ -z "$(visible "$sub_title")" ] || fail "a menu outlived the program"
send m plug
wait_for "[ \$(grep -c ': plugged' '$vm_dir/m.err') -ge 2 ]" 5 || fail "the mouse did not plug again"

# --- The flat-colour test skin: the looks of the rows, and button 6. ---
rm -rf "$skins"
mkdir "$skins"
cp "$Z3_BUILD/test-skin/"* "$skins/"
colour() { awk -F= -v k="$1" '$1 == k {print toupper($2)}' "$skins/colors.ini"; }
read -r menu_w menu_mask_h < <(picture_size menu_mask.jpg)
row_h=$((menu_mask_h / 10))
start_program <<'INI'
[Init]
CurConfig=1
[Config1]
K1=2
K2=2
K3=3
K4=4
K5=5
K6=1
INI
# near COLOUR #RRGGBB: the pixel is within JPEG rounding of the colour.
near() {
  python3 -c "import sys; a, b = sys.argv[1], sys.argv[2]; sys.exit(0 if sum(abs(int(a[i:i+2], 16) - int(b[i:i+2], 16)) for i in (1, 3, 5)) <= 12 else 1)" "$1" "$2"
}
click_region 22
wait_shown "$warning_title"
read -r warn_x warn_y < <(region_anchor 22)
read -r first_x first_y first_w first_h < <(layout LBWarning.ini 0)
click_at $((warn_x + first_x + first_w / 2)) $((warn_y + first_y + first_h / 2))
wait_shown "$menu_title"
read -r menu_x menu_y < <(origin "$menu_title")
row3_x=$((menu_x + 3)) row3_y=$((menu_y + 2 * row_h + 3))
row2_y=$((menu_y + row_h + 3))
xdotool mousemove --sync $(row_point "$menu_title" 3 "$menu_w" "$row_h")
wait_for "near \"\$(pixel $row3_x $row3_y)\" '$(colour menu_over.jpg)'" 5 \
  || fail "hovered row: $(pixel $row3_x $row3_y), want the over picture $(colour menu_over.jpg)"
near "$(pixel $row3_x $row2_y)" "$(colour menu_normal.jpg)" || fail "row 2 is not in its normal look"
xdotool mousedown 1
wait_for "near \"\$(pixel $row3_x $row3_y)\" '$(colour menu_down.jpg)'" 5 \
  || fail "pressed row: $(pixel $row3_x $row3_y), want the down picture $(colour menu_down.jpg)"
xdotool mouseup 1
wait_closed "$menu_title"
# Button 6 had the only left click and keeps it.
apply_expect "07 10 06 01"

# Hiding the window to the tray with a menu open leaves no menu behind.
click_region 19
wait_shown "$menu_title"
xdotool mousemove --sync $(row_point "$menu_title" 7 "$menu_w" "$row_h")
wait_shown "$sub_title"
click_region 13
wait_closed "$sub_title"
wait_closed "$menu_title"
stop_program
echo "function menu, advanced menu and warning: ok"
