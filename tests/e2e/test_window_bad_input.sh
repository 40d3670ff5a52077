#!/usr/bin/env bash
# Bad input from the program folder: a missing layout file, or a skin that
# cannot make a usable window, is reported with one message and ends the
# program cleanly before anything reaches the mouse; many malformed layout
# rows give one message; a config.ini that is there but cannot be read is
# named, nothing is sent and the file stays; a hand-edited config.ini with
# values outside their ranges shows a window that paints every page and
# keeps working.
source "$(dirname "$0")/lib.sh"
private_network "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/window_lib.sh"
start_xvfb
app_dir=$(make_app_copy)
mouse_name=bad
cleanup() { stop_window_app; stop_mice; stop_xvfb; rm -rf "$app_dir"; }
at_exit cleanup
start_mouse "$mouse_name"

# is_dialog WINDOW: the window is a message box (the main window is not).
is_dialog() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG; }

# answer_boxes NAME [until_main]: answers every message box of the program
# $app with Return until the program ends (or, with until_main, until its
# main window shows) and checks there was exactly one box.
answer_boxes() {
  local name=$1 until_main=${2:-} boxes=() box
  wait_for "! kill -0 $app || xdotool search --onlyvisible --name '^${title}\$'" 30 || no_message "$name" "still runs"
  kill -0 "$app" 2>/dev/null || no_message "$name" "ended"
  for _ in $(seq 150); do
    kill -0 "$app" 2>/dev/null || break
    for box in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
      if ! is_dialog "$box"; then
        [ -n "$until_main" ] && { window=$box; break 2; }
        fail "$name: the main window showed"
      fi
      [[ " ${boxes[*]} " == *" $box "* ]] || boxes+=("$box")
      press_in "$box" Return
    done
    sleep 0.2
  done
  [ "${#boxes[@]}" -eq 1 ] || fail "$name: ${#boxes[@]} messages instead of one"
}

# no_message NAME STATE: fails, with what the program printed.
no_message() {
  cat "$app_dir/stderr.log" >&2
  fail "$1: no message, and the program $2"
}

# one_message_then_end NAME: the program shows one message and ends, with
# nothing sent to the mouse and config.ini unchanged.
one_message_then_end() {
  local name=$1 before reports_before
  before=$(md5sum <"$app_dir/config.ini")
  reports_before=$(report_count)
  "$app_dir/zerrat-z3" 2>"$app_dir/stderr.log" &
  app=$!
  answer_boxes "$name"
  kill -0 "$app" 2>/dev/null && fail "$name: program still runs after the message"
  wait "$app" || fail "$name: program ended with an error"
  app=
  [ "$(md5sum <"$app_dir/config.ini")" = "$before" ] || fail "$name: config.ini written although start-up stopped"
  [ "$(report_count)" -eq "$reports_before" ] || fail "$name: reports reached the mouse"
  echo "$name: ok"
}

# A layout file that cannot be opened.
mv "$app_dir/skins/skin_color.ini" "$app_dir/skins/skin_color.ini.away"
one_message_then_end "missing layout file"
mv "$app_dir/skins/skin_color.ini.away" "$app_dir/skins/skin_color.ini"

# Skins that cannot make a usable window: each broken on a fresh copy of the
# skins folder.
cp -a "$app_dir/skins" "$app_dir/skins.good"
break_skin() {
  rm -rf "$app_dir/skins"; cp -a "$app_dir/skins.good" "$app_dir/skins"
  eval "$1"
}
while IFS='|' read -r name breaking; do
  break_skin "$breaking"
  one_message_then_end "$name"
done <<'CASES'
layout without BUTTONPOS|sed -i 's/^\[BUTTONPOS\]/[NOTBUTTONS]/' "$app_dir/skins/skin_main.ini"
1 x 1 mask|convert -size 1x1 xc:black "$app_dir/skins/main_mask.jpg"
mask light everywhere|convert "$app_dir/skins/main_normal.jpg" -fill white -colorize 100 "$app_dir/skins/main_mask.jpg"
undecodable main picture|printf 'not a picture' >"$app_dir/skins/main_normal.jpg"
CASES

# Every row of the main layout malformed (more than six commas): one
# message, then the window as the rows still describe it.
break_skin "sed -i '/^[0-9]*=/ s/\$/,,,/' '$app_dir/skins/skin_main.ini'"
"$app_dir/zerrat-z3" 2>"$app_dir/stderr.log" &
app=$!
answer_boxes "malformed rows" until_main
wait_for "[ \$(report_count) -ge 8 ]" 20 || fail "malformed rows: start-up apply did not reach the mouse"
stop_window_app
break_skin true
rm -rf "$app_dir/skins.good"
echo "malformed rows: ok"

# A config.ini that is there but cannot be read: one message naming it,
# then the window; nothing is sent and the file stays as it was.
mv "$app_dir/config.ini" "$app_dir/config.ini.good"
while IFS='|' read -r name making; do
  eval "$making"
  before=$(stat -c '%F %s' "$app_dir/config.ini")
  reports_before=$(report_count)
  "$app_dir/zerrat-z3" 2>"$app_dir/stderr.log" &
  app=$!
  answer_boxes "config.ini $name" until_main
  [ "$(report_count)" -eq "$reports_before" ] || fail "config.ini $name: the start-up sent a profile"
  stop_window_app
  [ "$(stat -c '%F %s' "$app_dir/config.ini")" = "$before" ] || fail "config.ini $name: the file changed"
  ls "$app_dir"/config.ini.tmp-* >/dev/null 2>&1 && fail "config.ini $name: a temporary file was left"
  rm -rf "$app_dir/config.ini"
  echo "config.ini $name: ok"
done <<'CASES'
a folder|mkdir "$app_dir/config.ini"
a FIFO|mkfifo "$app_dir/config.ini"
over the size limit|truncate -s 300M "$app_dir/config.ini"
CASES
mv "$app_dir/config.ini.good" "$app_dir/config.ini"

# Values outside their ranges.
cat >"$app_dir/config.ini" <<'INI'
[Init]
CurConfig=1
[Config1]
K1=1
K2=55
K3=99999
K4=-4
K5=53
K6=42
DPI_LEVEL=9
WHEEL_STATUS=7
DPI_SET1=44
DPI_SET_EN1=1
DPI_SET2=-3
DPI_SET_EN2=5
DPI_SET3=300
DPI_SET_EN3=0
DPI_SET4=4
DPI_SET_EN4=1
LED_STATUS=200
INI
# Buttons with unknown codes are not sent: the apply is four reports here.
start_window_app 4
for page in 10 11 9; do
  click_region skin_main.ini "$page"
  hover_region skin_main.ini 18
done
for region in 27 41 50 33; do click_region skin_main.ini "$region"; done
n=$(report_count)
click_region skin_main.ini 3
wait_reports "$n" || fail "apply does not work after bad values"
kill -0 "$app" || fail "program died on bad values"
echo "bad config values: ok"
