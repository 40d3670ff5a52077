#!/usr/bin/env bash
# The program resident in the tray (--tray, the login start) on a private
# session bus: it starts without the mouse and waits, survives the mouse's
# removal (Connected false, operations refused with "no mouse"), and when
# the mouse comes back applies the profile again and performs its buttons
# again. With the window hidden, the prompt to press the arming button is
# told once in a notice.
source "$(dirname "$0")/lib.sh"
private_network "$@"
private_session_bus "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
start_xvfb
app_dir=$(make_app_copy)
z3ctl="$app_dir/z3ctl"
cleanup() {
  if [ -n "${notifier:-}" ]; then kill "$notifier" 2>/dev/null || true; wait "$notifier" 2>/dev/null || true; fi
  end_programs_in "$app_dir"; stop_mice; stop_xvfb; rm -rf "$app_dir"
}
at_exit cleanup

# Button 3 cycles the DPI: a host function, armed by its first press.
cat >"$app_dir/config.ini" <<'INI'
[Init]
CurConfig=1
[Config1]
K1=1
K2=2
K3=6
K4=4
K5=5
K6=3
DPI_LEVEL=0
DPI_SET_EN1=1
DPI_SET_EN2=1
DPI_SET_EN3=0
DPI_SET_EN4=0
INI
notices="$vm_dir/notices"
"$Z3_BUILD/bin/fake_notifications" >"$notices" 2>"$vm_dir/notifier.err" &
notifier=$!
wait_for "grep -q ready '$vm_dir/notifier.err'" 10 || fail "no notification server"

connected() { "$z3ctl" status --json | grep -q "\"running\":true,\"connected\":$1"; }
features() { grep -c '^feature' "$vm_dir/m.out" 2>/dev/null || true; }

# Started without the mouse: it stays, on the bus, not connected.
"$app_dir/zerrat-z3" --tray 2>"$vm_dir/app.err" &
app=$!
wait_for "connected false" 20 || fail "no resident program without the mouse: $(cat "$vm_dir/app.err")"
status=0
"$z3ctl" profile 2 >/dev/null 2>"$vm_dir/err" || status=$?
[ "$status" -eq 2 ] || fail "profile without the mouse: exit $status"
grep -q 'not connected' "$vm_dir/err" || fail "profile without the mouse: $(cat "$vm_dir/err")"

# The mouse arrives: applied, connected, and the hidden window's prompt is
# one notice.
start_mouse m
wait_for "[ \$(features) -ge 8 ]" 10 || fail "not applied when the mouse arrived"
wait_for "connected true" 5 || fail "not connected after arrival"
wait_for "grep -q 'body=配置完成，请点击鼠标第\[3\]键运行驱动' '$notices'" 5 || fail "no prompt notice: $(cat "$notices")"

# Removed: the program stays, not connected.
send m unplug
wait_for "connected false" 10 || fail "still connected after unplug"
kill -0 "$app" || fail "the program ended with the mouse"

# Back: the profile again, and the buttons work again (arm, then cycle).
n=$(features)
send m plug
wait_for "[ \$(features) -ge $((n + 8)) ]" 10 || fail "not applied again after plug"
wait_for "connected true" 5 || fail "not connected after plug"
n=$(features)
send m "press 3"
send m "press 3"
wait_for "[ \$(features) -gt $n ]" 5 || fail "the DPI button does nothing after the replug"
grep '^feature' "$vm_dir/m.out" | tail -n 1 | grep -q '^feature 07 09 01 ' || fail "DPI: $(tail -n 1 "$vm_dir/m.out")"
[ "$(grep -c 'body=配置完成' "$notices")" -le 2 ] || fail "the prompt was told more than once per apply: $(cat "$notices")"
echo "resident in the tray: ok"
