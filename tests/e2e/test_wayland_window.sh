#!/usr/bin/env bash
# The main window on a Wayland compositor (headless sway): its size, floating,
# its shape (a press outside the mask reaches nothing), dragged by the
# compositor's move, hover and press pictures read from the screen with the
# flat-colour test skin, and the host-input notice told once in the window's
# language.
source "$(dirname "$0")/wayland_lib.sh"
wayland_test wl "$@"
rm "$app_dir/settings.ini" # the first start tells the host-input notice
rm -rf "$app_dir/skins"
cp -a "$Z3_BUILD/test-skin" "$app_dir/skins"
# The bottom-right corner of the apply region (region 3: 244,4 72 x 72) lies
# outside the mask.
convert "$app_dir/skins/main_mask.jpg" -fill white -draw 'rectangle 300,60 319,79' "$app_dir/skins/main_mask.jpg"

# In window coordinates, from the main window's place on the output.
move_to() {
  local ox oy
  read -r ox oy < <(main_origin)
  point_at $((ox + $1)) $((oy + $2))
}
hover_region() { local x y; read -r x y < <(region_centre "$1" "$2"); move_to "$x" "$y"; }
window_pixel() { local ox oy; read -r ox oy < <(main_origin); screen_pixel $((ox + $1)) $((oy + $2)); }
region_shows() {
  local x y w h
  read -r x y w h < <(region_rect "$1" "$2")
  near "$(window_pixel $((x + 3 + ${4:-0})) $((y + 3 + ${4:-0})))" "$(colour_of "$3")"
}
expect_shows() {
  local x y w h
  wait_for "region_shows $*" 5 && return 0
  read -r x y w h < <(region_rect "$1" "$2")
  local got; got=$(window_pixel $((x + 3 + ${4:-0})) $((y + 3 + ${4:-0})))
  cp "$shot_file" /tmp/wl-fail.png 2>/dev/null || true
  fail "$1 region $2 does not show $3 ($(colour_of "$3")): $got at $(main_origin)"
}
start_wayland_app() {
  "$app_dir/zerrat-z3" 2>"$app_dir/stderr.log" &
  app=$!
  wait_for "[ -n \"\$(main_view)\" ]" 20 || { cat "$app_dir/stderr.log" >&2; fail "no main window"; }
  wait_for "[ \$(report_count) -ge ${1:-8} ]" 20 || { cat "$app_dir/stderr.log" >&2; fail "start-up apply did not reach the mouse"; }
}

start_sway
start_pointer
start_keyboard
start_mouse "$mouse_name"

# No /dev/uinput for this user: the first start tells the user once, in a
# box of the program's title beside the main window; Enter closes it. The
# English line stays on stderr, at every start.
start_wayland_app
wait_for "[ \$(view_count '$title') -eq 2 ]" 10 || fail "no host-input notice at the first start"
grep -q '^host functions cannot send keys' "$app_dir/stderr.log" || fail "no English line on stderr"
keyboard key 28
wait_for "[ \$(view_count '$title') -eq 1 ]" 10 || fail "the notice did not close on Enter"
grep -qx 'NoticeShown=1' "$app_dir/settings.ini" || fail "the notice was not remembered: $(cat "$app_dir/settings.ini")"
stop_window_app
start_wayland_app 16
grep -q '^host functions cannot send keys' "$app_dir/stderr.log" || fail "no English line on stderr at the second start"
[ "$(view_count "$title")" -eq 1 ] || fail "the notice was shown again"
echo "host-input notice: once, in the window's language"
wait_for_window_input

# The window at the skin's size, floating (fixed size), on the output.
read -r wx wy ww wh floating _ < <(main_view)
[ "$ww x $wh" = "800 x 640" ] || fail "window is $ww x $wh, want 800 x 640"
[ "$floating" = 1 ] || fail "the window is tiled, not floating"
echo "size and floating: ok"

# Hover, press, release on the apply region; the active profile's region
# stays pressed.
move_to 80 40 # between regions
expect_shows skin_main.ini 4 main_down.jpg
expect_shows skin_main.ini 3 main_normal.jpg
hover_region skin_main.ini 3
expect_shows skin_main.ini 3 main_over.jpg
pointer down
expect_shows skin_main.ini 3 main_down.jpg
pointer up
expect_shows skin_main.ini 3 main_over.jpg
hover_region skin_main.ini 4
expect_shows skin_main.ini 4 main_down.jpg
echo "hover and press pictures: ok"

# Outside the mask the window is not there: the corner cut from the apply
# region is neither hovered nor clicked (sway takes a press there for one on
# the window's frame). One apply sends 8 reports.
move_to 80 40
move_to 308 68
expect_shows skin_main.ini 3 main_normal.jpg
before=$(report_count)
pointer click
hover_region skin_main.ini 3
expect_shows skin_main.ini 3 main_over.jpg
pointer click
wait_for "[ \$(report_count) -ge $((before + 8)) ]" 10 || fail "a click on apply sent nothing"
# Had the first click reached the window, its apply would come as well.
wait_for "[ \$(report_count) -gt $((before + 8)) ]" 3 && fail "a click outside the mask applied"
echo "shape: a click outside the mask reaches nothing"

# Dragged by the background: the compositor moves it with the pointer from
# the drag's first step on (a real pointer's first step is a pixel or two).
read -r before_x before_y _ < <(main_view)
move_to 80 40
pointer down
pointer move $((before_x + 80 + 1)) $((before_y + 40))
pointer move $((before_x + 80 + 41)) $((before_y + 40 + 30))
pointer move $((before_x + 80 + 61)) $((before_y + 40 + 50))
pointer up
wait_for "[ \"\$(main_origin)\" = '$((before_x + 60)) $((before_y + 50))' ]" 5 \
  || fail "dragging moved the window to $(main_origin), want $((before_x + 60)) $((before_y + 50))"
# A quick click on the background leaves no move behind: the window stays
# put when the pointer moves on.
read -r before_x before_y _ < <(main_view)
move_to 80 40
pointer click
move_to 120 90
move_to 80 40
[ "$(main_origin)" = "$before_x $before_y" ] || fail "a click on the background left the window moving: $(main_origin)"
expect_shows skin_main.ini 4 main_down.jpg
echo "drag by the compositor's move: ok"

# Hidden (no tray host runs), a second start brings the window back.
move_to 80 40
click_target() { local x y; read -r x y < <(region_centre skin_main.ini "$1"); move_to "$x" "$y"; pointer click; }
click_target 13
wait_for "[ -z \"\$(main_view)\" ]" 10 || fail "the window did not hide"
# (Its exit status is not looked at: under the sanitizers it may report
# the toolkit's own leaks at exit.)
status=0
timeout 10 "$app_dir/zerrat-z3" 2>/dev/null || status=$?
[ "$status" -ne 124 ] || fail "the second start did not end"
wait_for "[ -n \"\$(main_view)\" ]" 10 || fail "a second start did not bring the window back"
kill -0 "$app" || fail "the first program ended"
wait_for_window_input
# Shown anew, it keeps its shape: the corner cut from the apply region is
# not hovered.
move_to 80 40
move_to 308 68
expect_shows skin_main.ini 3 main_normal.jpg
hover_region skin_main.ini 3
expect_shows skin_main.ini 3 main_over.jpg
echo "second start: the first window back"

# Removing the mouse ends the program.
send "$mouse_name" unplug
wait_for "! kill -0 $app" 10 || fail "the program still runs after the mouse was removed"
wait "$app" 2>/dev/null || true
app=
[ -z "$(main_view)" ] || fail "a window outlived the program"
echo "mouse removed: the program ended"
