#!/usr/bin/env bash
# The program on a private session bus, with the virtual mouse and a fake
# notification server: the exported interface is the checked-in XML; z3ctl
# goes through the program (status JSON, profile with its reports and the
# window showing it, DPI stages, apply, bad arguments) and watches a DPI
# change made by the mouse's own button; notices are one notification
# replaced in place, transient, off and on again with `z3ctl notify`.
source "$(dirname "$0")/lib.sh"
private_network "$@"
private_session_bus "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/window_lib.sh"
start_xvfb
app_dir=$(make_app_copy)
z3ctl="$app_dir/z3ctl"
mouse_name=bus
cleanup() {
  local pid
  for pid in ${watcher:-} ${notifier:-}; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  stop_window_app; stop_mice; stop_xvfb; rm -rf "$app_dir"
}
at_exit cleanup
# The flat-colour skin: the active profile's region shows the down picture.
rm -rf "$app_dir/skins"
cp -a "$Z3_BUILD/test-skin" "$app_dir/skins"

# Button 3 cycles the DPI (a host function: armed by its first press).
# Profile 1: stages 1..3 enabled, 4 not; profile 3: LED mode 2, level 2.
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
DPI_SET1=1
DPI_SET2=2
DPI_SET3=4
DPI_SET4=0
DPI_SET_EN1=1
DPI_SET_EN2=1
DPI_SET_EN3=1
DPI_SET_EN4=0
[Config3]
K1=1
K2=2
K3=3
K4=4
K5=5
K6=6
DPI_LEVEL=1
DPI_SET1=1
DPI_SET2=2
DPI_SET3=4
DPI_SET4=0
DPI_SET_EN1=1
DPI_SET_EN2=1
DPI_SET_EN3=1
DPI_SET_EN4=1
LED_STATUS=2
INI

notices="$vm_dir/notices"
"$Z3_BUILD/bin/fake_notifications" >"$notices" 2>"$vm_dir/notifier.err" &
notifier=$!
wait_for "grep -q ready '$vm_dir/notifier.err'" 10 || fail "no notification server"
notice_count() { grep -c '^notify' "$notices" || true; }

# run ARGS...: z3ctl with its exit status in $status, output in $vm_dir/out, err.
run() {
  status=0
  "$z3ctl" "$@" >"$vm_dir/out" 2>"$vm_dir/err" || status=$?
}
# fields KEY...: values of the JSON object in $vm_dir/out, space-separated.
fields() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(*[d[k] for k in sys.argv[2:]])" "$vm_dir/out" "$@"; }

start_mouse "$mouse_name"
start_window_app
wait_for "'$z3ctl' status --json | grep -q '\"running\":true'" 10 || fail "the program is not on the bus"

# The interface the program exports is the one checked in.
dbus-send --session --print-reply=literal --dest=org.zerrat.Z3 /org/zerrat/Z3 \
  org.freedesktop.DBus.Introspectable.Introspect >"$vm_dir/introspect.xml"
python3 - "$Z3_SOURCE/src/platform/bus/org.zerrat.Z3.Mouse.xml" "$vm_dir/introspect.xml" <<'PY' || fail "exported interface differs"
import sys, xml.etree.ElementTree as ET
def interface(path):
    node = ET.parse(path).getroot()
    iface = next(i for i in node.iter('interface') if i.get('name') == 'org.zerrat.Z3.Mouse')
    props = sorted((p.get('name'), p.get('type'), p.get('access')) for p in iface.iter('property'))
    methods = sorted((m.get('name'), tuple((a.get('name'), a.get('type'), a.get('direction', 'in'))
                      for a in m.iter('arg'))) for m in iface.iter('method'))
    signals = sorted(s.get('name') for s in iface.iter('signal'))
    return props, methods, signals
want, got = interface(sys.argv[1]), interface(sys.argv[2])
if want != got:
    print('checked in:', want, '\nexported:  ', got, file=sys.stderr)
    sys.exit(1)
PY

# Status as JSON: every key, the values of profile 1.
run status --json
[ "$status" -eq 0 ] || fail "status: exit $status"
[ "$(fields running connected profile dpi_stage dpi led_mode wheel)" = "True True 1 1 1200 0 0" ] \
  || fail "status: $(cat "$vm_dir/out")"
grep -q '"host_input":"xtest: ' "$vm_dir/out" || fail "status: host input $(cat "$vm_dir/out")"

# z3ctl profile 3: profile 3's reports, CurConfig, the window shows it, one
# notice.
n=$(report_count)
run profile 3
[ "$status" -eq 0 ] || fail "profile 3: exit $status $(cat "$vm_dir/err")"
wait_for "[ \$(report_count) -ge $((n + 8)) ]" 5 || fail "profile 3: reports missing"
reports | tail -n 8 | head -n 1 | grep -qx 'feature 07 10 01 01 00 00 00 00' || fail "profile 3: $(reports | tail -n 8)"
reports | tail -n 1 | grep -qx 'feature 07 09 01 A2 00 00 00 00' || fail "profile 3: DPI/LED $(reports | tail -n 1)"
[ "$(ini_value Init CurConfig)" = 3 ] || fail "profile 3: CurConfig $(ini_value Init CurConfig)"
colour_of() { sed -n "s/^$1=//p" "$app_dir/skins/colors.ini"; }
# shows_down REGION: a pixel near the region's corner is the down picture's
# colour, within JPEG noise.
shows_down() {
  local x y w h a b d=0 i p q
  read -r x y w h < <(region_rect skin_main.ini "$1")
  a=$(pixel $((x + 3)) $((y + 3))); a=${a#\#}
  b=$(colour_of main_down.jpg); b=${b#\#}
  for i in 0 2 4; do
    p=$((16#${a:$i:2})); q=$((16#${b:$i:2}))
    d=$((d + (p > q ? p - q : q - p)))
  done
  [ "$d" -le 40 ]
}
xdotool mousemove --window "$window" 790 630
wait_for "shows_down 6" 5 || fail "profile 3: the window does not show it"
shows_down 4 && fail "profile 3: the window still shows profile 1"
wait_for "[ \$(notice_count) -ge 1 ]" 5 || fail "profile 3: no notice"
grep '^notify' "$notices" | tail -n 1 | grep -q ' id=1 replaces=0 transient=1 expire=2000 summary=Zerrat Z3游戏鼠标 body=配置 3 ' \
  || fail "profile 3: notice $(tail -n 1 "$notices")"
echo "profile through the program: ok"

# Bad arguments: z3ctl's usage, and the bus's error naming the argument.
for bad in "profile 0" "profile 6" "profile x" "dpi 5" "dpi" "status --xml" "apply 9"; do
  run $bad
  [ "$status" -eq 64 ] || fail "$bad: exit $status"
  grep -q '^usage: z3ctl ' "$vm_dir/err" || fail "$bad: no usage: $(cat "$vm_dir/err")"
done
! dbus-send --session --print-reply --dest=org.zerrat.Z3 /org/zerrat/Z3 org.zerrat.Z3.Mouse.SetProfile byte:9 \
  2>"$vm_dir/err" >/dev/null || fail "SetProfile 9 accepted"
grep -q 'org.freedesktop.DBus.Error.InvalidArgs: profile: must be 1 to 5, not 9' "$vm_dir/err" \
  || fail "SetProfile 9: $(cat "$vm_dir/err")"
# Profile 1 has stage 4 disabled: refused by name, nothing sent.
run profile 1
n=$(report_count)
run dpi 4
[ "$status" -eq 64 ] || fail "dpi 4 (disabled): exit $status"
grep -qx 'z3ctl: stage: DPI stage 4 is disabled in profile 1; enable it in the window first' "$vm_dir/err" \
  || fail "dpi 4: $(cat "$vm_dir/err")"
[ "$(report_count)" -eq "$n" ] || fail "dpi 4: a report was sent"
echo "bad arguments: ok"

# DPI stages: set, then the mouse's up button stops at the last enabled
# stage (3), sending it again; each change is the same notice, replaced.
run dpi 2
[ "$status" -eq 0 ] || fail "dpi 2: exit $status"
reports | tail -n 1 | grep -qx 'feature 07 09 01 A0 00 00 00 00' || fail "dpi 2: $(reports | tail -n 1)"
[ "$(ini_value Config1 DPI_LEVEL)" = 1 ] || fail "dpi 2: DPI_LEVEL $(ini_value Config1 DPI_LEVEL)"
run dpi next
run dpi next
reports | tail -n 2 | grep -c 'feature 07 09 02 C0' | grep -qx 2 || fail "dpi next: $(reports | tail -n 2)"
run status --json
[ "$(fields dpi_stage dpi)" = "3 2400" ] || fail "dpi next: $(cat "$vm_dir/out")"
wait_for "grep '^notify' '$notices' | tail -n 1 | grep -q 'body=配置 1  ·  DPI 第3档 2400'" 5 \
  || fail "dpi: notice $(tail -n 1 "$notices")"
[ "$(grep '^notify' "$notices" | grep -vc ' id=1 ')" -eq 0 ] || fail "notices not replaced in place: $(cat "$notices")"
grep '^notify' "$notices" | tail -n +2 | grep -qv 'replaces=1' && fail "a later notice did not replace the first"
echo "DPI through the program, notices in place: ok"

# z3ctl watch prints the change that the mouse's DPI-cycle button makes
# (after its arming press), and the notice follows it.
"$z3ctl" watch >"$vm_dir/watch" 2>&1 &
watcher=$!
wait_for "grep -q 'dpi_stage=3' '$vm_dir/watch'" 5 || fail "watch: no first line: $(cat "$vm_dir/watch")"
before=$(notice_count)
send "$mouse_name" "press 3" # arms
send "$mouse_name" "press 3" # cycles 3 -> 1 (4 is disabled)
wait_for "tail -n 1 '$vm_dir/watch' | grep -q 'profile=1 dpi_stage=1 dpi=1200'" 5 || fail "watch: $(cat "$vm_dir/watch")"
wait_for "[ \$(notice_count) -gt $before ]" 5 || fail "no notice of the mouse's DPI button"
grep '^notify' "$notices" | tail -n 1 | grep -q 'body=配置 1  ·  DPI 第1档 1200' || fail "notice $(tail -n 1 "$notices")"
kill "$watcher"; wait "$watcher" 2>/dev/null || true; watcher=
echo "watch and the mouse's own button: ok"

# Notices off: changes still happen, no notice; on again: notices again.
run notify off
[ "$(cat "$vm_dir/out")" = "notices: off" ] || fail "notify off: $(cat "$vm_dir/out")"
grep -qx 'Enabled=0' "$app_dir/settings.ini" || fail "notify off not remembered"
before=$(notice_count)
run profile next
[ "$status" -eq 0 ] || fail "profile next: exit $status"
run status --json
[ "$(fields profile)" = 2 ] || fail "profile next: $(cat "$vm_dir/out")"
run notify on
run profile prev
wait_for "[ \$(notice_count) -eq $((before + 1)) ]" 5 || fail "notify off/on: $(cat "$notices")"
grep '^notify' "$notices" | tail -n 1 | grep -q 'body=配置 1 ' || fail "profile prev: $(tail -n 1 "$notices")"
echo "notify off and on: ok"

# apply through the program; show restores the window.
n=$(report_count)
run apply
[ "$status" -eq 0 ] || fail "apply: exit $status $(cat "$vm_dir/err")"
grep -qx 'profile 1 applied by zerrat-z3' "$vm_dir/out" || fail "apply: $(cat "$vm_dir/out")"
wait_for "[ \$(report_count) -ge $((n + 8)) ]" 5 || fail "apply: reports missing"
click_region skin_main.ini 13 # into the tray
wait_for "! xdotool search --onlyvisible --name '^${title}\$'" 5 || fail "window not hidden"
run show
[ "$status" -eq 0 ] || fail "show: exit $status"
wait_for "xdotool search --onlyvisible --name '^${title}\$'" 5 || fail "show: the window did not come back"
echo "apply and show: ok"

# A profile chosen by hand in the window is the bus's profile too, at once
# (before any apply), and makes no notice.
before=$(notice_count)
click_region skin_main.ini 5
wait_for "'$z3ctl' status --json | grep -q '\"profile\":2,'" 5 || fail "the window's choice is not on the bus"
[ "$(notice_count)" -eq "$before" ] || fail "a choice in the window made a notice"
echo "the window's own changes: ok"
