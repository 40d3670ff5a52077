#!/usr/bin/env bash
# The profile follows the focus on KDE Plasma, against a fake KWin on a
# private session bus: the program loads its KWin script through KWin's
# scripting interface (a copy left behind unloaded first, then load and
# run), and each activation the script reports selects and applies the
# mapped profile (reports at the virtual mouse, CurConfig, a change notice);
# the desktop gives the default. Calls from anyone but KWin are refused. A
# KWin that restarts gets the script again. `z3ctl rules` goes through the
# running program: a change takes effect at once, list names the live
# backend.
source "$(dirname "$0")/lib.sh"
private_network "$@"
private_session_bus "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/shell_lib.sh"
start_xvfb
app_dir=$(make_app_copy)
z3ctl="$app_dir/z3ctl"
mouse_name=kwin
cleanup() {
  stop_window_app; stop_shell
  [ -n "${notifier:-}" ] && { kill "$notifier" 2>/dev/null || true; wait "$notifier" 2>/dev/null || true; }
  stop_mice; stop_xvfb; rm -rf "$app_dir"
}
at_exit cleanup
export XDG_CURRENT_DESKTOP=KDE

write_three_profiles
for change in "add alpha 2" "add beta 3" "default 1"; do
  "$z3ctl" rules $change || fail "z3ctl rules $change"
done
notices="$vm_dir/notices"
"$Z3_BUILD/bin/fake_notifications" >"$notices" 2>"$vm_dir/notifier.err" &
notifier=$!
wait_for "grep -q ready '$vm_dir/notifier.err'" 10 || fail "no notification server"
notice_count() { grep -c '^notify' "$notices" || true; }

start_shell kwin
# Without the program, z3ctl names the backend the program would choose.
[ "$("$z3ctl" rules list | tail -n 1)" = "backend kwin" ] || fail "z3ctl names no kwin backend: $("$z3ctl" rules list)"

start_mouse "$mouse_name"
start_window_app
wait_for "grep -q 'following the kwin focus' '$app_dir/stderr.log'" 10 \
  || { cat "$app_dir/stderr.log" "$vm_dir/shell.out" >&2; fail "the KWin backend did not start"; }
script="$app_dir/kwin/zerrat-z3-focus.js"
[ "$(grep -v '^activated' "$vm_dir/shell.out")" = "unloadScript zerrat-z3-focus -> false
loadScript $script zerrat-z3-focus -> 0
run /Scripting/Script0" ] || fail "script not loaded as KWin wants: $(cat "$vm_dir/shell.out")"
echo "the KWin script is loaded and run: ok"

# Activations as the script reports them: by WM_CLASS instance, by class in
# another case, the desktop.
focus_gives "activate '' Alpha alpha 'alpha window' $$" 2
echo "$batch" | grep -qx 'feature 07 11 01 00 00 00 00 00' || fail "profile 2's wheel not sent: $batch"
notes=$(notice_count)
focus_gives "activate '' BETA other 'beta window' 0" 3
wait_for "[ \$(notice_count) -gt $notes ]" 5 || fail "a focus switch showed no notice"
focus_gives "shell_says none" 1
echo "activations switch profiles, the desktop gives the default, with notices: ok"

# Another program of the session cannot steer the profile.
n=$(report_count)
dbus-send --session --print-reply --dest=org.zerrat.Z3 /org/zerrat/Z3/Focus org.zerrat.Z3.Focus.Activated \
  string:'' string:Alpha string:alpha string:x int64:0 >"$vm_dir/send.out" 2>&1 && fail "a stranger's call was taken"
grep -q AccessDenied "$vm_dir/send.out" || fail "a stranger's call: $(cat "$vm_dir/send.out")"
[ "$(report_count)" -eq "$n" ] || fail "a refused call sent reports"
echo "calls from others refused: ok"

# z3ctl through the running program: the rule for the focused window takes
# effect at once; list is what the program follows, with its live backend.
focus_gives "activate '' Alpha alpha 'alpha window' 0" 2
focus_gives "'$z3ctl' rules add ALPHA 3" 3
[ "$("$z3ctl" rules list)" = "alpha 3
beta 3
default 1
backend kwin" ] || fail "list through the program: $("$z3ctl" rules list)"
grep -qx 'alpha=3' "$app_dir/settings.ini" || fail "the program did not save the rule: $(cat "$app_dir/settings.ini")"
status=0
"$z3ctl" rules remove gamma 2>"$vm_dir/err" || status=$?
[ "$status" -eq 1 ] && grep -qx "z3ctl: no rule for 'gamma'" "$vm_dir/err" || fail "remove gamma: $status $(cat "$vm_dir/err")"
"$z3ctl" rules off || fail "rules off"
n=$(report_count)
calls=$(shell_log_count '^activated ok')
activate '' Other other 'other window' 0
wait_for "[ \$(shell_log_count '^activated ok') -gt $calls ]" 5 || fail "the activation while off was not taken"
focus_gives "'$z3ctl' rules on" 1
[ "$(report_count)" -eq $((n + 8)) ] || fail "a focus while off switched"
echo "z3ctl rules through the program: ok"

# KWin restarts: the script is loaded into the new one.
stop_shell
wait_for "grep -q 'the kwin focus is gone' '$app_dir/stderr.log'" 10 || fail "KWin's leaving not noticed"
[ "$("$z3ctl" rules list | tail -n 1)" = "backend kwin (gone)" ] || fail "list while KWin is gone: $("$z3ctl" rules list)"
loads=$(shell_log_count '^loadScript')
start_shell kwin
wait_for "[ \$(shell_log_count '^run ') -ge 2 ]" 10 || fail "the script was not loaded again: $(cat "$vm_dir/shell.out")"
[ "$(shell_log_count '^loadScript')" -eq $((loads + 1)) ] || fail "loaded $(shell_log_count '^loadScript') times"
focus_gives "activate '' Alpha alpha 'alpha window' 0" 3
focus_gives "activate '' Other other 'other window' 0" 1
kill -0 "$app" || fail "the program ended with KWin"
echo "a KWin restart is survived: ok"
