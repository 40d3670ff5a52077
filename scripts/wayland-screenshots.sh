#!/usr/bin/env bash
# `make run` without a display, after its Xvfb walk: the same program on a
# headless sway (the end-to-end tests' Wayland lane, tests/e2e/wayland_lib.sh)
# with screenshots of the main pages, a menu and the macro page saved as
# wayland-*.png into the folder $Z3_WAYLAND_OUT.
# Z3_BUILD: the build folder; Z3_SOURCE: the repository.
source "$Z3_SOURCE/tests/e2e/wayland_lib.sh"
as_wayland_user "$@"
private_runtime_dir
source "$Z3_SOURCE/tests/e2e/virtual_mouse_lib.sh"
source "$Z3_SOURCE/tests/e2e/window_lib.sh"
app_dir=$(make_app_copy)
cleanup() { end_programs_in "$app_dir"; stop_sway; stop_mice; rm -rf "$app_dir"; }
at_exit cleanup
printf '[HostInput]\nNoticeShown=1\n' >"$app_dir/settings.ini"

centre() {
  sed -n '/^\[BUTTONPOS\]/,/^\[/p' "$app_dir/skins/$1" | grep -m1 "^$2=" | cut -d= -f2- \
    | awk -F, '{print $2 + int($4 / 2), $3 + int($5 / 2)}'
}
at() {
  local x y
  read -r x y < <(centre "$1" "$2")
  pointer move $((wx + x - 1)) $((wy + y))
  pointer move $((wx + x)) $((wy + y))
}
# click: a click, after noting how the window looks (the pointer already
# where it clicks), so the next save waits for what the click changed.
click() {
  last_sum=$(grim -g "$wx,$wy ${ww}x${wh}" - | md5sum)
  pointer click
}
# save NAME [WIDTH HEIGHT]: the window's area (or more of the output below
# and right of its corner, for popups) once the screen has changed.
save() {
  local file="$Z3_WAYLAND_OUT/wayland-$1.png" before=${last_sum:-} sum
  wait_for "[ \"\$(grim -g '$wx,$wy ${ww}x${wh}' - | md5sum)\" != '$before' ]" 5 || true
  grim -g "$wx,$wy ${2:-$ww}x${3:-$wh}" "$file"
  last_sum=$(grim -g "$wx,$wy ${ww}x${wh}" - | md5sum)
  echo "  $(basename "$file")"
}

start_sway
start_pointer
start_mouse makerunwayland
"$app_dir/zerrat-z3" 2>/dev/null &
wait_for "[ -n \"\$(view_of '$title')\" ]" 20 || fail "the program showed no window on sway"
read -r wx wy ww wh _ < <(view_of "$title")
wait_for_window_input
echo "Wayland (headless sway) screenshots:"
pointer move $((wx + ww - 10)) $((wy + wh - 10))
save 1-main
at skin_main.ini 18
save 2-main-hover-button
click
save 3-function-menu $((ww + 200)) $((wh + 100))
pointer move $((wx + 60)) $((wy + 60))
click
at skin_main.ini 10
click
save 4-advanced
at skin_main.ini 11
click
save 5-colour
