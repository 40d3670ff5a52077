# Sourced by the virtual-mouse and z3ctl scripts: starts virtual mice with a
# command pipe on a private root, so tests running at once never meet.
export Z3_VIRTUAL_MOUSE_DIR
Z3_VIRTUAL_MOUSE_DIR=$(mktemp -d)
vm_bin="$Z3_BUILD/bin/z3-virtual-mouse"
z3ctl="$Z3_BUILD/app/z3ctl"
vm_pids=()

# start_mouse NAME [options...]: the mouse's stdin is the pipe $vm_dir/NAME.in,
# its stdout and stderr go to $vm_dir/NAME.out and NAME.err.
vm_dir=$(mktemp -d)
start_mouse() {
  local name=$1; shift
  mkfifo "$vm_dir/$name.in"
  "$vm_bin" --name "$name" "$@" <"$vm_dir/$name.in" >"$vm_dir/$name.out" 2>"$vm_dir/$name.err" &
  vm_pids+=($!)
  eval "exec {fd_$name}>\"$vm_dir/$name.in\""
  wait_for "grep -q 'plugged' '$vm_dir/$name.err'" 5 || { cat "$vm_dir/$name.err" >&2; fail "mouse $name did not plug"; }
}
# send NAME LINE: one command to the mouse's stdin.
send() { local fd="fd_$1"; echo "$2" >&"${!fd}"; }
stop_mice() {
  local pid
  for pid in "${vm_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${vm_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$Z3_VIRTUAL_MOUSE_DIR" "$vm_dir"
}
at_exit stop_mice

# The two listeners (the program's and `z3ctl listen`) side by side.
# start_dpi_listen APP_DIR MOUSE: writes a config.ini into APP_DIR whose
# profile 1 maps button 1 to "DPI up" (all four stages enabled, level 0), so
# each listener that acts on a press sends a DPI report of its own; starts
# the mouse MOUSE and `APP_DIR/z3ctl listen` in the background (its pid in
# $listener, its output in $vm_dir/listen.out and listen.err); returns once
# listen has applied the profile (eight reports).
start_dpi_listen() {
  local app=$1 mouse=$2
  cat >"$app/config.ini" <<'INI'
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
  start_mouse "$mouse"
  "$app/z3ctl" listen >"$vm_dir/listen.out" 2>"$vm_dir/listen.err" &
  listener=$!
  wait_for "[ \$(grep -c '^feature' '$vm_dir/$mouse.out') -ge 8 ]" 10 \
    || fail "listen did not apply: $(cat "$vm_dir/listen.err")"
}
# stop_listen: ends start_dpi_listen's z3ctl listen if it still runs.
stop_listen() {
  if [ -n "${listener:-}" ]; then kill "$listener" 2>/dev/null || true; wait "$listener" 2>/dev/null || true; fi
  listener=
}
# dpi_reports MOUSE: how many DPI reports MOUSE has received.
dpi_reports() { grep -c '^feature 07 09' "$vm_dir/$1.out" || true; }
