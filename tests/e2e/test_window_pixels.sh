#!/usr/bin/env bash
# What the main window shows, read from the screen with the flat-colour test
# skin (each picture one colour, see colors.ini): a hovered region comes from
# the over picture, a pressed one from the down picture, the active profile
# and the shown page's tab from the down picture.
source "$(dirname "$0")/lib.sh"
private_network "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/window_lib.sh"
start_xvfb
app_dir=$(make_app_copy)
mouse_name=pixels
cleanup() { stop_window_app; stop_mice; stop_xvfb; rm -rf "$app_dir"; }
at_exit cleanup
rm -rf "$app_dir/skins"
cp -a "$Z3_BUILD/test-skin" "$app_dir/skins"

colour_of() { sed -n "s/^$1=//p" "$app_dir/skins/colors.ini"; }
# near ACTUAL EXPECTED: within JPEG noise of each other.
near() {
  local a=${1#\#} b=${2#\#} d=0 i x y
  for i in 0 2 4; do
    x=$((16#${a:$i:2})); y=$((16#${b:$i:2}))
    d=$((d + (x > y ? x - y : y - x)))
  done
  [ "$d" -le 40 ]
}
# region_shows LAYOUT KEY PICTURE: a pixel near the region's top-left corner
# (clear of its centred label) has the picture's colour.
region_shows() {
  local x y w h got want
  read -r x y w h < <(region_rect "$1" "$2")
  want=$(colour_of "$3")
  got=$(pixel $((x + 3)) $((y + 3)))
  near "$got" "$want"
}
expect_shows() {
  wait_for "region_shows $1 $2 $3" 5 || fail "$1 region $2 does not show $3 (got $(pixel_at "$1" "$2"))"
}
pixel_at() { local x y w h; read -r x y w h < <(region_rect "$1" "$2"); pixel $((x + 3)) $((y + 3)); }

start_mouse "$mouse_name"
start_window_app
xdotool mousemove --window "$window" 790 630 # on no region

# CurConfig=1: profile 1 (region 4) is pressed; the main tab too.
expect_shows skin_main.ini 4 main_down.jpg
expect_shows skin_main.ini 9 main_down.jpg
expect_shows skin_main.ini 5 main_normal.jpg
expect_shows skin_main.ini 3 main_normal.jpg

# Hover, press, release on the apply region.
hover_region skin_main.ini 3
expect_shows skin_main.ini 3 main_over.jpg
xdotool mousedown 1
expect_shows skin_main.ini 3 main_down.jpg
xdotool mouseup 1
expect_shows skin_main.ini 3 main_over.jpg
# The active profile stays pressed under the pointer.
hover_region skin_main.ini 4
expect_shows skin_main.ini 4 main_down.jpg
# The shown page's tab, hovered, comes from the over picture.
hover_region skin_main.ini 9
expect_shows skin_main.ini 9 main_over.jpg
echo "main page: ok"

# The application's icon is handed to the window manager once the first
# frame is on the screen.
wait_for "xprop -id $window _NET_WM_ICON | grep -q 'Icon (64 x 64)'" 5 \
  || fail "the window has no icon: $(xprop -id "$window" _NET_WM_ICON | head -c 200)"
echo "window icon: ok"

# The colour page: its own pictures, its tab pressed, the LED mode chosen.
click_region skin_main.ini 11
xdotool mousemove --window "$window" 790 630
expect_shows skin_main.ini 11 color_down_purple.jpg
expect_shows skin_main.ini 9 color_normal_pink.jpg
click_region skin_color.ini 2
xdotool mousemove --window "$window" 790 630
expect_shows skin_color.ini 2 color_down_purple.jpg
expect_shows skin_color.ini 1 color_normal_pink.jpg
echo "colour page: ok"

# The advanced page: its tab pressed, a hovered macro button from over.
click_region skin_main.ini 10
xdotool mousemove --window "$window" 790 630
expect_shows skin_main.ini 10 advanced_down.jpg
hover_region skin_advance.ini 2
expect_shows skin_advance.ini 2 advanced_over.jpg
echo "window pixels: ok"
