#!/usr/bin/env bash
# The function menu, its advanced menu and the left-button warning on a
# Wayland compositor (headless sway): each opens at its point beside the
# main window (popup surfaces the compositor places relative to it, so they
# are found on the screen with the flat-colour test skin, not in the window
# tree); a chosen row is stored and the next apply sends it.
source "$(dirname "$0")/wayland_lib.sh"
wayland_test wlmenu "$@"
rm -rf "$app_dir/skins"
cp -a "$Z3_BUILD/test-skin" "$app_dir/skins"
skins="$app_dir/skins"
cat >"$app_dir/config.ini" <<'INI'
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

picture_size() { identify -format '%w %h\n' "$skins/$1"; }
# at X Y: output coordinates of a point of the main window.
at() { echo $((main_x + $1)) $((main_y + $2)); }
click_at() { point_at "$1" "$2"; pointer click; }
click_region() { local x y; read -r x y < <(region_centre skin_main.ini "$1"); click_at $(at "$x" "$y"); }
# Bottom-left corner of a main-window region, on the output: where its
# popups open.
region_anchor() { local x y w h; read -r x y w h < <(region_rect skin_main.ini "$1"); at "$x" $((y + h)); }
# shows_at X Y PICTURE: the pixel at X,Y has the picture's colour.
shows_at() { near "$(screen_pixel "$1" "$2")" "$(colour_of "$3")"; }
# opens_at X Y PICTURE: a popup of that picture has its top-left corner at
# X,Y: its colour there, and not one pixel above or to the left.
opens_at() {
  wait_for "shows_at $1 $2 '$3'" 10 || fail "no $3 at $1,$2 (got $(screen_pixel "$1" "$2"))"
  shows_at $(($1 - 1)) "$2" "$3" && fail "$3 reaches left of $1,$2"
  shows_at "$1" $(($2 - 1)) "$3" && fail "$3 reaches above $1,$2"
  return 0
}
gone_from() { wait_for "! shows_at $1 $2 '$3'" 10 || fail "$3 still shown at $1,$2"; }
apply_expect() {
  local before line
  before=$(report_count)
  click_region 3
  for line in "$@"; do
    wait_for "reports | tail -n +$((before + 1)) | grep -qx 'feature $line 00 00 00 00'" 10 \
      || fail "apply did not send $line: $(reports | tail -n +$((before + 1)) | tr "\n" ";") windows: $(views)"
  done
}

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
read -r menu_w menu_mask_h < <(picture_size menu_mask.jpg)
row_h=$((menu_mask_h / 10))
read -r adv_w adv_mask_h < <(picture_size 'advanced menu_mask.jpg')
adv_h=$((adv_mask_h / 12))
row_point() { echo $(($1 + $3 / 2)) $(($2 + ($4 - 1) * $5 + $5 / 2)); } # ORIGIN_X ORIGIN_Y WIDTH ROW HEIGHT

# Button 5's label (region 21) opens the menu at the region's bottom-left
# corner; its row 3, hovered, comes from the over picture; choosing it
# stores 3 and the next apply sends it.
read -r menu_x menu_y < <(region_anchor 21)
click_region 21
opens_at "$menu_x" "$menu_y" menu_normal.jpg
point_at $(row_point "$menu_x" "$menu_y" "$menu_w" 3 "$row_h")
wait_for "shows_at $((menu_x + 3)) $((menu_y + 2 * row_h + 3)) menu_over.jpg" 5 || fail "row 3 not hovered"
shows_at $((menu_x + 3)) $((menu_y + row_h + 3)) menu_normal.jpg || fail "row 2 not in its normal look"
pointer click
gone_from "$menu_x" "$menu_y" menu_normal.jpg
apply_expect "07 10 05 03"
echo "function menu: at its anchor, row stored and sent"

# A category row opens the advanced menu beside the menu, its top in line
# with the row's band (row 8: two rows down); its row 3 stores 23 (the
# mouse's function 15).
read -r menu_x menu_y < <(region_anchor 20)
click_region 20
opens_at "$menu_x" "$menu_y" menu_normal.jpg
point_at $(row_point "$menu_x" "$menu_y" "$menu_w" 8 "$row_h")
opens_at $((menu_x + menu_w)) $((menu_y + 2 * row_h)) 'advanced menu_normal.jpg'
click_at $(row_point $((menu_x + menu_w)) $((menu_y + 2 * row_h)) "$adv_w" 3 "$adv_h")
gone_from $((menu_x + menu_w)) $((menu_y + 2 * row_h)) 'advanced menu_normal.jpg'
gone_from "$menu_x" "$menu_y" menu_normal.jpg
apply_expect "07 10 04 0F"
echo "advanced menu: beside the menu, row stored and sent"

# Button 6 has the only left click: the warning opens at the same anchor;
# Escape closes it with no menu, as does a press beside it; its first
# button opens the menu there.
read -r warn_x warn_y < <(region_anchor 22)
read -r first_x first_y first_w first_h < <(region_rect LBWarning.ini 0)
click_region 22
opens_at "$warn_x" "$warn_y" warning_normal.jpg
keyboard key 28 # Enter does not answer it
shows_at "$warn_x" "$warn_y" warning_normal.jpg || fail "Enter closed the warning"
keyboard key 1  # Escape
gone_from "$warn_x" "$warn_y" warning_normal.jpg
shows_at "$warn_x" "$warn_y" menu_normal.jpg && fail "a menu opened after Escape"
click_region 22
opens_at "$warn_x" "$warn_y" warning_normal.jpg
click_at $(at 80 40)
gone_from "$warn_x" "$warn_y" warning_normal.jpg
shows_at "$warn_x" "$warn_y" menu_normal.jpg && fail "a menu opened after a press beside the warning"
click_region 22
opens_at "$warn_x" "$warn_y" warning_normal.jpg
click_at $((warn_x + first_x + first_w / 2)) $((warn_y + first_y + first_h / 2))
opens_at "$warn_x" "$warn_y" menu_normal.jpg
# Button 6 has the only left click and keeps it.
click_at $(row_point "$warn_x" "$warn_y" "$menu_w" 3 "$row_h")
gone_from "$warn_x" "$warn_y" menu_normal.jpg
apply_expect "07 10 06 01"
echo "warning: at its anchor, Escape, a press beside it and its first button"

# The menus follow the main window: moved by the compositor, the next menu
# opens at the region's new place.
swaymsg "[title=\"^${title}\$\"] move position 100 60" >/dev/null
wait_for "[ \"\$(main_origin)\" = '100 60' ]" 5 || fail "the window did not move"
read -r main_x main_y < <(main_origin)
read -r menu_x menu_y < <(region_anchor 21)
click_region 21
opens_at "$menu_x" "$menu_y" menu_normal.jpg
echo "popups: ok"
