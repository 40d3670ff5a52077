#!/usr/bin/env bash
# The tray with a real tray host: hiding by regions 13 and 2 docks the icon,
# a double-click restores, the right-click menu opens at the pointer in the
# owner-drawn look, "退出驱动" sends the close report and ends the program,
# the mouse's removal while hidden ends it without a stale icon, and
# Alt+Space opens the system menu whose About item opens the About box.
source "$(dirname "$0")/lib.sh"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/tray_lib.sh"
start_xvfb
# Qt would use a D-Bus tray where one is registered; this test is about the
# X11 tray host.
unset DBUS_SESSION_BUS_ADDRESS
app_dir=$(make_app_copy)
shots=$(mktemp -d)
cleanup() {
  end_programs_in "$app_dir"
  stop_trayer; stop_mice; stop_xvfb
  rm -rf "$app_dir" "$shots"
}
at_exit cleanup

start_trayer
start_mouse tray
out="$vm_dir/tray.out"

# click_until CLICK CONDITION WHAT: a just-docked icon or a just-opened menu
# may not take input yet on a loaded machine (the tray host is still
# embedding it, the menu still mapping): click again until the condition
# holds, up to five times. No click once it holds: a second click on an
# open menu would choose an item.
click_until() {
  local tries
  for tries in 1 2 3 4 5; do
    eval "$2" >/dev/null 2>&1 && return 0
    eval "$1"
    wait_for "$2" 3 && return 0
  done
  fail "$3"
}

start_app() {
  "$app_dir/zerrat-z3" "$@" &
  app=$!
  wait_for main_shown 20 || fail "no main window"
}
ends() {
  wait_for "! kill -0 $app" 10 || fail "program still runs: $1"
  wait "$app" 2>/dev/null || true
  app=
}

start_app
for region in 13 2; do
  click_region "$region"
  wait_for "! main_shown" 10 || fail "region $region did not hide the window"
  wait_for icon_shown 10 || fail "region $region did not dock the icon"
  read -r ix iy iw ih <<<"$(tray_icon)"
  # A single click does nothing: the right-click after it opens the menu
  # (so the click was handled) while the window stays hidden.
  xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1 click 3
  wait_for popup 10 || fail "no menu after the single click (region $region)"
  main_shown && fail "a single click showed the window (region $region)"
  xdotool key Escape
  wait_for "! popup" 10 || fail "Escape did not close the menu (region $region)"
  # A double-click restores and removes the icon.
  xdotool click --repeat 2 --delay 60 1
  wait_for main_shown 10 || fail "double-click did not restore (region $region)"
  wait_for "! icon_shown" 10 || fail "icon stayed after the restore (region $region)"
  echo "region $region: hidden, docked, restored"
done

# The right-click menu: at the pointer, its three items, the owner-drawn look.
click_region 13
wait_for icon_shown 10 || fail "no icon"
read -r ix iy iw ih <<<"$(tray_icon)"
px=$((ix + iw / 2)); py=$((iy + ih / 2))
click_until "xdotool mousemove '$px' '$py' click 3" popup "no tray menu"
read -r mx my mw mh <<<"$(popup)"
[ "$mx $my" = "$px $py" ] || fail "menu at $mx,$my, pointer at $px,$py"
# One-pixel frame, six 20-pixel items 72 pixels wide ("显示界面   ",
# "应用程序配置...", the notices' switch, "中文 √", "English", "退出驱动").
[ "$mw $mh" = "74 122" ] || fail "menu is ${mw}x${mh}"
# Over the second item, which takes the gradient.
xdotool mousemove $((mx + 30)) $((my + 31))
first=$((my + 1)); second=$((my + 21)); x=$((mx + 4))
wait_for "import -window root '$shots/menu.png' && [ \"\$(pixel '$shots/menu.png' $x $((second + 1)))\" = '#0000FF' ]" 10 \
  || fail "no gradient under the pointer"
shot="$shots/menu.png"
[ "$(pixel "$shot" "$x" $((first + 2)))" = '#007899' ] || fail "first item background $(pixel "$shot" "$x" $((first + 2)))"
[ "$(pixel "$shot" "$x" $((first + 19)))" = '#007899' ] || fail "first item is not 20 pixels high"
[ "$(pixel "$shot" "$x" "$second")" = '#000000' ] || fail "selected item has no outline at its top"
[ "$(pixel "$shot" "$x" $((second + 18)))" = '#00EEFF' ] || fail "gradient does not end cyan: $(pixel "$shot" "$x" $((second + 18)))"
[ "$(pixel "$shot" "$x" $((second + 19)))" = '#000000' ] || fail "selected item is not 20 pixels high"
# White text from 10 pixels in: the background and the gradient have no red,
# the smoothed white glyphs plenty.
white=$(convert "$shot" -crop "46x20+$((mx + 11))+$first" +repage txt:- | grep -c ' #[A-F]' || true)
[ "$white" -gt 10 ] || fail "no white text on the first item"
echo "tray menu: at the pointer, ${mw}x${mh}, background, gradient and text as drawn"

# "退出驱动": the close report reaches the mouse and the program ends.
xdotool mousemove $((mx + 30)) $((my + 111))
click_until "popup >/dev/null && xdotool click 1" "grep -q '^feature 07 20 00 00' '$out'" "no close report"
ends "after 退出驱动"
icon_shown && fail "icon left behind after exit"
echo "exit from the tray: close report sent, program ended"

# The mouse goes away while the window is hidden: the program ends, no icon.
start_app
click_region 2
wait_for icon_shown 10 || fail "no icon"
send tray unplug
ends "after the mouse was removed"
wait_for "! icon_shown" 10 || fail "icon left behind after the removal"
send tray plug
wait_for "[ \$(grep -c 'plugged' '$vm_dir/tray.err') -ge 2 ]" 10 || fail "mouse did not plug again"
echo "removal while hidden: program ended, icon gone"

# Alt+Space: the system menu at the window's corner, its About item opens
# the modal About box, Escape closes it.
start_app
window=$(main_window)
read -r wx wy ww wh wv <<<"$(geometry "$window")"
xdotool mousemove $((wx + ww / 2)) $((wy + 60))
xdotool windowfocus "$window" 2>/dev/null || true
xdotool key alt+space
wait_for popup 10 || fail "Alt+Space opened no system menu"
read -r sx sy sw sh <<<"$(popup)"
[ "$sx $sy" = "$wx $wy" ] || fail "system menu at $sx,$sy, window at $wx,$wy"
# The About item is the last one: Up from no selection wraps to it.
xdotool key Up Return
wait_for "xdotool search --onlyvisible --name '^About ORV_Vantor\$'" 10 || fail "no About box"
about=$(xdotool search --onlyvisible --name '^About ORV_Vantor$' | head -n 1)
xdotool windowfocus "$about" 2>/dev/null || true
xdotool key Escape
wait_for "! xdotool search --onlyvisible --name '^About ORV_Vantor\$'" 10 || fail "Escape did not close the About box"
main_shown || fail "main window gone after the About box"
echo "system menu: Alt+Space, About box opened and closed"
