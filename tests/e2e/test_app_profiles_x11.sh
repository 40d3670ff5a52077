#!/usr/bin/env bash
# The profile follows the focused application on X11: openbox (an EWMH
# window manager) on Xvfb, two small clients of different WM_CLASS focused
# in turn with xdotool. Each focus change whose rule names another profile
# selects and applies it as the window's buttons do (the reports reach the
# virtual mouse, CurConfig follows); the desktop gets the default profile;
# the program's own window and a focus that asks for the current profile
# send nothing.
source "$(dirname "$0")/lib.sh"
private_network "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/window_lib.sh"
start_xvfb
app_dir=$(make_app_copy)
mouse_name=follow
clients=()
cleanup() {
  stop_window_app
  local pid
  for pid in "${clients[@]}" ${wm:-}; do kill "$pid" 2>/dev/null || true; done
  for pid in "${clients[@]}" ${wm:-}; do wait "$pid" 2>/dev/null || true; done
  stop_mice; stop_xvfb; rm -rf "$app_dir"
}
at_exit cleanup

# openbox with its stock configuration (not the user's), ready once it has
# announced itself on the root window.
HOME="$app_dir" openbox --sm-disable >"$app_dir/openbox.log" 2>&1 &
wm=$!
wait_for "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" 10 || fail "openbox did not start"

# Three profiles that differ in their wheel and DPI reports.
profile() { # N WHEEL DPI_LEVEL
  printf '[Config%s]\nK1=1\nK2=2\nK3=3\nK4=4\nK5=5\nK6=21\nWHEEL_STATUS=%s\nDPI_LEVEL=%s\n' "$1" "$2" "$3"
  printf 'DPI_SET1=1\nDPI_SET2=4\nDPI_SET_EN1=1\nDPI_SET_EN2=1\nLED_STATUS=0\n'
}
{ printf '[Init]\nCurConfig=1\n'; profile 1 0 0; profile 2 1 0; profile 3 0 1; } >"$app_dir/config.ini"
# Rules by WM_CLASS instance and by class (in another case), default 1,
# written by z3ctl, which names the backend the program will use here.
for change in "add alpha 2" "add beta 3" "default 1"; do
  "$app_dir/z3ctl" rules $change || fail "z3ctl rules $change"
done
[ "$("$app_dir/z3ctl" rules list)" = "alpha 2
beta 3
default 1
backend x11" ] || fail "z3ctl rules list: $("$app_dir/z3ctl" rules list)"

start_mouse "$mouse_name"
start_window_app
wait_for "grep -q 'application profiles: focus from x11' '$app_dir/stderr.log'" 10 \
  || { cat "$app_dir/stderr.log" >&2; fail "the X11 focus backend did not start"; }

client() { # INSTANCE CLASS: starts one, sets $client_window
  local id="$app_dir/client${#clients[@]}.id"
  "$Z3_BUILD/bin/focus_window" "$1" "$2" "$1 window" >"$id" &
  clients+=($!)
  wait_for "[ -s '$id' ]" 5 || fail "client $1 did not start"
  client_window=$(cat "$id")
  wait_for "xdotool getwindowname $client_window" 5 || fail "client $1 has no window"
}
cur_config() { ini_value Init CurConfig; }
ini_value() {
  awk -v s="[$1]" -v k="$2" '$0 == s {in_s = 1; next} /^\[/ {in_s = 0} in_s && index($0, k "=") == 1 {print substr($0, length(k) + 2); exit}' "$app_dir/config.ini"
}
# focus_gives ACTION PROFILE: after ACTION (a command), the eight reports of
# PROFILE arrive and CurConfig names it. Sets $batch.
focus_gives() {
  local n
  n=$(report_count)
  eval "$1"
  wait_for "[ \$(report_count) -ge $((n + 8)) ] && [ \"\$(cur_config)\" = $2 ]" 10 \
    || { reports | tail -n +$((n + 1)); fail "$1: profile $2 not applied (CurConfig $(cur_config))"; }
  batch=$(reports | tail -n +$((n + 1)))
  [ "$(echo "$batch" | wc -l)" -eq 8 ] || fail "$1: $(echo "$batch" | wc -l) reports, not 8: $batch"
}

# Each client takes the focus when it maps (or when activated, should the
# window manager leave it unfocused): one switch each.
focus_gives 'client alpha Alpha; alpha=$client_window; xdotool windowactivate --sync $alpha' 2
focus_gives 'client other Beta; beta=$client_window; xdotool windowactivate --sync $beta' 3

focus_gives "xdotool windowactivate --sync $alpha" 2
echo "$batch" | grep -qx 'feature 07 10 06 0D 00 00 00 00' || fail "profile 2's buttons not sent: $batch"
echo "$batch" | grep -qx 'feature 07 11 01 00 00 00 00 00' || fail "profile 2's wheel not sent: $batch"
batch2=$batch
focus_gives "xdotool windowactivate --sync $beta" 3
echo "$batch" | grep -qx 'feature 07 11 00 00 00 00 00 00' || fail "profile 3's wheel not sent: $batch"
batch3=$batch
[ "$(echo "$batch3" | tail -n 1)" != "$(echo "$batch2" | tail -n 1)" ] || fail "profiles 2 and 3 sent the same DPI report"
echo "focus switches profiles: ok"

# The desktop (openbox's "show desktop" leaves no window active): the
# default profile.
focus_gives "xdotool key super+d 2>/dev/null" 1
[ "$(xprop -root _NET_ACTIVE_WINDOW)" = "_NET_ACTIVE_WINDOW(WINDOW): window id # 0x0" ] \
  || fail "the desktop did not take the focus"
echo "the desktop goes back to the default: ok"

# Back to a client: the same reports as the first time.
focus_gives "xdotool windowactivate --sync $alpha" 2
[ "$batch" = "$batch2" ] || fail "profile 2 sent other reports the second time: $batch"

# The program's own window sends nothing, and neither does a focus whose
# rule names the current profile (a second alpha-class window).
n=$(report_count)
xdotool windowactivate --sync "$window" 2>/dev/null
client alpha Alpha; alpha2=$client_window
xdotool windowactivate --sync "$alpha2" 2>/dev/null
# The next switch's reports are the first to arrive after these.
focus_gives "xdotool windowactivate --sync $beta" 3
[ "$(report_count)" -eq $((n + 8)) ] || { reports | tail -n +$((n + 1)); fail "own window or current profile sent reports"; }
echo "own window and current profile send nothing: ok"

# A window manager that ends and starts again: the focus is still followed.
kill "$wm"; wait "$wm" 2>/dev/null || true
# Its announcement stays behind on the root window: removed, so that the new
# one's shows when it is ready.
xprop -root -remove _NET_SUPPORTING_WM_CHECK
HOME="$app_dir" openbox --sm-disable >>"$app_dir/openbox.log" 2>&1 &
wm=$!
wait_for "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" 10 || fail "openbox did not start again"
focus_gives "xdotool windowactivate --sync $alpha 2>/dev/null" 2
kill -0 "$app" || fail "the program ended with the window manager"
echo "a window manager restart is survived: ok"
