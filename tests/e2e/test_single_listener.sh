#!/usr/bin/env bash
# One listener per mouse: the program started while `z3ctl listen` runs
# leaves the host actions to it and says so (a message box, a line on
# standard error), so a press acts once, not twice. A second `z3ctl listen`
# is refused (see test_z3ctl_listen.sh); so is one while the program runs.
source "$(dirname "$0")/lib.sh"
private_network "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/window_lib.sh"
app_dir=$(make_app_copy)
mouse_name=shared
cleanup() {
  if [ -n "${listener:-}" ]; then kill "$listener" 2>/dev/null || true; wait "$listener" 2>/dev/null || true; fi
  stop_window_app
  stop_xvfb; stop_mice; rm -rf "$app_dir"
}
at_exit cleanup

# Button 1 steps the DPI up: each listener that acts on a press sends a
# DPI report of its own.
cat >"$app_dir/config.ini" <<'INI'
[Init]
CurConfig=1
[Config1]
K1=17
K2=2
K3=3
K4=4
K5=5
K6=6
DPI_LEVEL=0
DPI_SET_EN1=1
DPI_SET_EN2=1
DPI_SET_EN3=1
DPI_SET_EN4=1
INI
dpi_reports() { reports | grep -c '^feature 07 09' || true; }

start_xvfb
start_mouse "$mouse_name"
out="$vm_dir/listen.out"
"$app_dir/z3ctl" listen >"$out" 2>"$vm_dir/listen.err" &
listener=$!
wait_for "[ \$(report_count) -ge 8 ]" 10 || fail "listen did not apply: $(cat "$vm_dir/listen.err")"

# The program comes up beside it: it applies (the mouse waits for a new
# arming press), shows its window and one message box, and says why on
# standard error.
start_window_app 16
wait_for "[ \$(xdotool search --onlyvisible --name '^${title}\$' | wc -l) -eq 2 ]" 10 \
  || fail "no message box beside the window"
grep -q '^zerrat-z3: z3ctl listen performs the mouse.s host functions' "$app_dir/stderr.log" \
  || fail "no reason on stderr: $(cat "$app_dir/stderr.log")"

# The arming press arms z3ctl listen; the next press steps the DPI once.
send "$mouse_name" "press 1"
wait_for "grep -qx armed '$out'" 5 || fail "listen not armed: $(cat "$out")"
before=$(dpi_reports)
send "$mouse_name" "press 1"
wait_for "grep -qx 'dpi-level 1' '$out'" 5 || fail "listen did not act: $(cat "$out")"
wait_for "[ \$(dpi_reports) -gt $before ]" 5 || fail "no DPI report"
# A second listener would answer the same press within its 2 ms loop: give
# it far more than that before counting.
sleep 0.5
[ "$(dpi_reports)" -eq $((before + 1)) ] || fail "the press acted $(($(dpi_reports) - before)) times"

# While the program runs, z3ctl listen started now is refused.
kill "$listener"; wait "$listener" 2>/dev/null || true; listener=
status=0
"$app_dir/z3ctl" listen >/dev/null 2>"$vm_dir/refused.err" || status=$?
[ "$status" -eq 3 ] || fail "listen beside the program: exit $status"
echo "single listener: ok"
