#!/usr/bin/env bash
# One listener per user, on a session bus: the program started while
# `z3ctl listen` runs asks it to stop and performs the host actions itself
# (a press acts once, from the program); `z3ctl listen` started while the
# program runs is refused. No notification server runs: that is said once. (Without a bus the lock alone decides:
# test_single_listener.sh.)
source "$(dirname "$0")/lib.sh"
private_network "$@"
private_session_bus "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/window_lib.sh"
app_dir=$(make_app_copy)
mouse_name=handover
cleanup() {
  stop_listen
  stop_window_app; stop_mice; stop_xvfb; rm -rf "$app_dir"
}
at_exit cleanup

# z3ctl listen runs first, with button 1 stepping the DPI up.
start_xvfb
start_dpi_listen "$app_dir" "$mouse_name"

# The program takes over: listen ends cleanly, no message box about it.
start_window_app 16
wait_for "! kill -0 $listener" 10 || fail "z3ctl listen still runs beside the program"
status=0; wait "$listener" || status=$?; listener=
[ "$status" -eq 0 ] || fail "z3ctl listen: exit $status"
! grep -q 'z3ctl listen performs' "$app_dir/stderr.log" || fail "the program left the host actions to listen"

# The arming press arms the program; the next press steps the DPI once.
send "$mouse_name" "press 1"
before=$(dpi_reports "$mouse_name")
send "$mouse_name" "press 1"
wait_for "[ \$(dpi_reports $mouse_name) -gt $before ]" 5 || fail "the program's listener did not act"
wait_for "[ \"\$(ini_value Config1 DPI_LEVEL)\" = 1 ]" 5 || fail "DPI_LEVEL $(ini_value Config1 DPI_LEVEL)"
[ "$(dpi_reports "$mouse_name")" -eq $((before + 1)) ] || fail "the press acted $(($(dpi_reports "$mouse_name") - before)) times"

# No notification server on this bus: the notices of these changes are
# said to be missing once, not once per change, and change nothing else.
send "$mouse_name" "press 1"
wait_for "[ \"\$(ini_value Config1 DPI_LEVEL)\" = 2 ]" 5 || fail "DPI_LEVEL $(ini_value Config1 DPI_LEVEL)"
wait_for "grep -q 'change notices are not shown' '$app_dir/stderr.log'" 5 || fail "no word of the missing server"
[ "$(grep -c 'change notices are not shown' "$app_dir/stderr.log")" -eq 1 ] || fail "said more than once: $(cat "$app_dir/stderr.log")"

# While the program runs, z3ctl listen is refused.
status=0
"$app_dir/z3ctl" listen >/dev/null 2>"$vm_dir/refused.err" || status=$?
[ "$status" -eq 3 ] || fail "listen beside the program: exit $status"
echo "listener hand-over: ok"
