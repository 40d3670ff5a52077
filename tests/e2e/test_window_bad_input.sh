#!/usr/bin/env bash
# Bad input from the program folder: a missing layout file is reported and
# ends the program cleanly; a hand-edited config.ini with values outside
# their ranges shows a window that paints every page and keeps working.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/window_lib.sh"
start_xvfb
app_dir=$(make_app_copy)
mouse_name=bad
cleanup() { stop_window_app; stop_mice; stop_xvfb; rm -rf "$app_dir"; }
trap cleanup EXIT
start_mouse "$mouse_name"

# A layout file that cannot be opened: the message, then the end.
mv "$app_dir/skins/skin_color.ini" "$app_dir/skins/skin_color.ini.away"
before=$(md5sum <"$app_dir/config.ini")
"$app_dir/zerrat-z3" 2>/dev/null &
app=$!
wait_for "xdotool search --onlyvisible --name '^${title}\$'" 20 || fail "no message for the missing layout"
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  for box in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
    xdotool windowfocus "$box" key Return 2>/dev/null || true
  done
  sleep 0.2
done
kill -0 "$app" 2>/dev/null && fail "program still runs after the missing-layout message"
wait "$app" || fail "program ended with an error after the missing layout"
app=
[ "$(md5sum <"$app_dir/config.ini")" = "$before" ] || fail "config.ini written although start-up stopped"
mv "$app_dir/skins/skin_color.ini.away" "$app_dir/skins/skin_color.ini"
echo "missing layout file: ok"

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
