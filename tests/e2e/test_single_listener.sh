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
  stop_listen
  stop_window_app
  stop_xvfb; stop_mice; rm -rf "$app_dir"
}
at_exit cleanup

# z3ctl listen runs first, with button 1 stepping the DPI up: each listener
# that acts on a press sends a DPI report of its own.
start_xvfb
start_dpi_listen "$app_dir" "$mouse_name"
out="$vm_dir/listen.out"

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
before=$(dpi_reports "$mouse_name")
send "$mouse_name" "press 1"
wait_for "grep -qx 'dpi-level 1' '$out'" 5 || fail "listen did not act: $(cat "$out")"
wait_for "[ \$(dpi_reports $mouse_name) -gt $before ]" 5 || fail "no DPI report"
# A second listener would answer the same press within its 2 ms loop: give
# it far more than that before counting.
sleep 0.5
[ "$(dpi_reports "$mouse_name")" -eq $((before + 1)) ] || fail "the press acted $(($(dpi_reports "$mouse_name") - before)) times"

# While the program runs, z3ctl listen started now is refused.
stop_listen
status=0
"$app_dir/z3ctl" listen >/dev/null 2>"$vm_dir/refused.err" || status=$?
[ "$status" -eq 3 ] || fail "listen beside the program: exit $status"
echo "single listener: ok"
