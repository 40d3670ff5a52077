#!/usr/bin/env bash
# The English interface under Xvfb with the virtual mouse: the program runs
# once with a neutral locale and once with LANG=en_US.UTF-8, and the same
# user walk (two function menu choices, the wheel, a DPI stage, the LED mode,
# apply) clicks at points read from each language's own skins folder. The
# English run shows the English skin and sends the mouse the same reports
# as the Chinese one.
source "$(dirname "$0")/lib.sh"
private_network "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/window_lib.sh"
start_xvfb
app_dir=$(make_app_copy)
mouse_name=english
cleanup() { stop_window_app; stop_mice; stop_xvfb; rm -rf "$app_dir"; }
at_exit cleanup
start_mouse "$mouse_name"

visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
origin() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/ {x = $2} /^Y=/ {y = $2} END {print x, y}'
}
picture_size() { identify -format '%w %h\n' "$app_dir/$skins_folder/$1"; }
# menu_row TITLE ROW ROWS MASK: moves to the middle of row ROW of the menu
# window TITLE, whose mask picture MASK holds ROWS rows.
menu_row() {
  local window ox oy w h
  window=$(visible "$1")
  read -r ox oy < <(origin "$window")
  read -r w h < <(picture_size "$4")
  xdotool mousemove --sync $((ox + w / 2)) $((oy + ($2 - 1) * (h / $3) + h / $3 / 2))
}
wait_shown() { wait_for "[ -n \"\$(visible '$1')\" ]" 10 || fail "$1 not shown"; }
wait_closed() { wait_for "[ -z \"\$(visible '$1')\" ]" 10 || fail "$1 still shown"; }

# walk LOCALE FOLDER: starts the program with LANG=LOCALE on the same
# config.ini, walks it by the regions of FOLDER, and saves the reports sent
# from the first click on in $vm_dir/reports-FOLDER.
walk() {
  local before
  skins_folder=$2
  printf '[Init]\r\nCurConfig=1\r\n[Config1]\r\nK1=1\r\nK2=2\r\nK3=3\r\nK4=4\r\nK5=5\r\nK6=6\r\nDPI_LEVEL=0\r\nWHEEL_STATUS=0\r\nDPI_SET1=1\r\nDPI_SET_EN1=1\r\nDPI_SET2=2\r\nDPI_SET_EN2=0\r\nDPI_SET3=4\r\nDPI_SET_EN3=1\r\nDPI_SET4=0\r\nDPI_SET_EN4=1\r\nLED_STATUS=0\r\n' \
    >"$app_dir/config.ini"
  before=$(report_count)
  LANG=$1 "$app_dir/zerrat-z3" 2>"$app_dir/stderr.log" &
  app=$!
  # The main window: whatever its title says in this language, it is the
  # program's window of the brand's name.
  wait_for "xdotool search --all --onlyvisible --pid $app --name '^Zerrat Z3'" 20 \
    || { cat "$app_dir/stderr.log" >&2; fail "$1: no main window"; }
  window=$(xdotool search --all --onlyvisible --pid "$app" --name '^Zerrat Z3' | head -n 1)
  wait_for "[ \$(report_count) -ge $((before + 8)) ]" 20 || fail "$1: no apply at start-up"
  before=$(report_count)

  # Button 2's menu, row 3; button 3's menu, category row 8, its row 3.
  click_region skin_main.ini 18
  wait_shown MainMenuDlg
  menu_row MainMenuDlg 3 10 menu_mask.jpg
  xdotool click 1
  wait_closed MainMenuDlg
  click_region skin_main.ini 19
  wait_shown MainMenuDlg
  menu_row MainMenuDlg 8 10 menu_mask.jpg
  wait_shown SubMenuDlg
  menu_row SubMenuDlg 3 12 'advanced menu_mask.jpg'
  xdotool click 1
  wait_closed MainMenuDlg
  # The wheel reversed, stage 2 enabled at 2400, stage 3 made active, then
  # the lighting page's third mode, and apply.
  click_region skin_main.ini 33
  click_region skin_main.ini 28
  click_region skin_main.ini 54
  click_region skin_main.ini 43
  click_region skin_main.ini 11
  click_region skin_color.ini 2
  click_region skin_main.ini 3
  # The DPI and LED report ends an apply.
  wait_for "reports | tail -n +$((before + 1)) | grep -q '^feature 07 09 '" 10 \
    || { reports; fail "$1: apply did not reach the mouse"; }
  reports | tail -n +$((before + 1)) >"$vm_dir/reports-$2"
}

# The skin on the screen: a corner of the window that only the page
# picture paints (the profile column's heading), compared with the same
# corner of each skin's picture.
distance_to() {
  import -window root -crop "136x30+$((win_x + 24))+$((win_y + 70))" +repage "$vm_dir/shown.png"
  convert "$app_dir/$1/main_normal.jpg" -crop 136x30+24+70 +repage "$vm_dir/picture.png"
  compare -metric AE -fuzz 8% "$vm_dir/shown.png" "$vm_dir/picture.png" null: 2>&1 || true
}

walk C.UTF-8 skins
stop_window_app
[ -s "$vm_dir/reports-skins" ] || fail "the Chinese walk sent nothing"

walk en_US.UTF-8 skins-en
# Back on the main page, away from every region, so the heading is as drawn.
click_region skin_main.ini 9
xdotool mousemove --window "$window" 790 630
read -r win_x win_y < <(origin "$window")
wait_for "[ \$(distance_to skins-en) -lt \$(distance_to skins) ]" 5 \
  || fail "LANG=en_US.UTF-8 does not show the English skin (differs from it in $(distance_to skins-en) pixels, from the Chinese one in $(distance_to skins))"
stop_window_app

diff "$vm_dir/reports-skins" "$vm_dir/reports-skins-en" >&2 \
  || fail "the English walk sent other reports than the Chinese one"
grep -q '^feature 07 10 02 03 ' "$vm_dir/reports-skins-en" || fail "button 2's new function was not sent"
grep -q '^feature 07 11 01 ' "$vm_dir/reports-skins-en" || fail "the reversed wheel was not sent"
echo "English skin: same regions, same reports: ok"
