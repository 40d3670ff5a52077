#!/usr/bin/env bash
# `z3ctl devices` over odd collection layouts and lengths: a header and one
# line per collection with the mouse's ids; nothing written anywhere; exit 0 only when both collections can be
# opened for their use, 4 with the reason on stderr when the mouse is found
# but cannot be used, 2 without a mouse.
source "$(dirname "$0")/lib.sh"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"

run_devices() {
  status=0
  "$z3ctl" devices >"$vm_dir/list" 2>"$vm_dir/errors" || status=$?
}

run_devices
[ "$status" -eq 2 ] || fail "no mouse: exit $status"
[ ! -s "$vm_dir/list" ] || fail "no mouse: stdout not empty"
# In English, with what was looked for where.
grep -qx "z3ctl: no Zerrat Z3 found: looked for a HID device with vendor 0x18F8, product 0x0F99 among the hidraw devices (/dev/hidraw\*) and the virtual mice in $Z3_VIRTUAL_MOUSE_DIR; plug the mouse in (or start z3-virtual-mouse)" \
  "$vm_dir/errors" || fail "no mouse: message missing: $(cat "$vm_dir/errors")"

# A query writes nothing: installed where the user cannot write, devices
# leaves the user's configuration folder alone (apply, which uses it,
# creates it: the fixture reaches it). Needs root to become another user.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  installed=$(make_app_copy); chmod 755 "$installed"
  user_home=$(mktemp -d); chmod 777 "$user_home"
  as_user() {
    env -u XDG_CONFIG_HOME HOME="$user_home" XDG_RUNTIME_DIR= Z3_VIRTUAL_MOUSE_DIR= \
      setpriv --reuid=65534 --regid=65534 --clear-groups "$installed/z3ctl" "$@" >/dev/null 2>&1 || true
  }
  as_user devices
  [ -z "$(ls -A "$user_home")" ] || fail "devices wrote: $(cd "$user_home" && find .)"
  as_user apply
  [ -d "$user_home/.config/zerrat-z3" ] || fail "the fixture does not reach the user's folder"
  rm -rf "$installed" "$user_home"
fi

# name | options | exit status | lines after the path | reason on stderr
cases=(
  "both||0|0xFF00 0x0001 8 0;0xFF01 0x0001 0 8|"
  "input|--collections input|4|0xFF00 0x0001 8 0|the mouse does not offer the configuration collection (0xFF01)"
  "feature|--collections feature --feature-length 64|4|0xFF01 0x0001 0 64|the mouse does not offer the button collection (0xFF00)"
  "usage2|--collections usage2|4|0xFF00 0x0002 8 0;0xFF01 0x0001 0 8|the mouse does not offer the button collection (0xFF00)"
  "long|--input-length 5000 --feature-length 4097|4|0xFF00 0x0001 5000 0;0xFF01 0x0001 0 4097|unusable feature report length 4097"
  "short|--input-length 1 --feature-length 0|4|0xFF00 0x0001 1 0;0xFF01 0x0001 0 0|unusable feature report length 0"
  "vendor|--vendor 18F9|2||"
  "product|--product 0x0F98|2||"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name options expected lines reason <<<"$entry"
  start_mouse "$name" $options
  run_devices
  [ "$status" -eq "$expected" ] || fail "$name: exit $status, expected $expected"
  want=""
  if [ -n "$lines" ]; then
    want="path usage-page usage input-length feature-length"$'\n'
    IFS=';' read -ra parts <<<"$lines"
    for part in "${parts[@]}"; do want+="$Z3_VIRTUAL_MOUSE_DIR/$name $part"$'\n'; done
  fi
  [ "$(cat "$vm_dir/list")" = "${want%$'\n'}" ] || fail "$name: listed '$(cat "$vm_dir/list")', want '${want%$'\n'}'"
  if [ -n "$reason" ]; then
    grep -qF "$reason" "$vm_dir/errors" || fail "$name: reason '$reason' missing: $(cat "$vm_dir/errors")"
  fi
  # One language: z3ctl's output is plain English (ASCII).
  ! LC_ALL=C grep -q $'[\x80-\xff]' "$vm_dir/list" "$vm_dir/errors" || fail "$name: not English: $(cat "$vm_dir/errors")"
  send "$name" quit
  wait "${vm_pids[-1]}" || true
done

# Hot-plug as z3ctl sees it: unplug, plug with the same path.
start_mouse hp
"$z3ctl" devices >/dev/null || fail "hp not present"
send hp unplug
wait_for "! '$z3ctl' devices" 5 || fail "hp still present after unplug"
send hp plug
wait_for "'$z3ctl' devices" 5 || fail "hp not back after plug"
"$z3ctl" devices | grep -q "^$Z3_VIRTUAL_MOUSE_DIR/hp 0xFF01" || fail "hp came back under another path"

# Which facility the host actions' keys would use, on standard error. What
# uinput answers depends on the machine: a writable /dev/uinput, or none.
if [ -w /dev/uinput ]; then
  uinput_ok=1
else
  uinput_ok=0
fi
# expect_host_input ENV_ARGS | OPTIONS | FIRST_LINE_IF_UINPUT_WORKS | FIRST_LINE_PREFIX_IF_NOT | NOTICE_PREFIX_IF_NOT
expect_host_input() {
  local environment=$1 options=$2 ok_line=$3 failed_prefix=$4 notice_prefix=$5 first notice
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE $environment "$z3ctl" devices $options \
    >/dev/null 2>"$vm_dir/errors" || status=$?
  [ "$status" -ne 1 ] || fail "host input ($environment $options): exit $status"
  first=$(grep '^host input: ' "$vm_dir/errors" || true)
  notice=$(grep '^host functions ' "$vm_dir/errors" || true)
  if [ "$uinput_ok" = 1 ] && [ -n "$ok_line" ]; then
    [ "$first" = "$ok_line" ] || fail "host input ($environment $options): '$first', want '$ok_line'"
  else
    case "$first" in "$failed_prefix"*) ;; *) fail "host input ($environment $options): '$first', want '$failed_prefix...'" ;; esac
    if [ -z "$notice_prefix" ]; then
      [ -z "$notice" ] || fail "notice ($environment $options): '$notice', want none"
    else
      case "$notice" in "$notice_prefix"*) ;; *) fail "notice ($environment $options): '$notice', want '$notice_prefix...'" ;; esac
    fi
  fi
}
expect_host_input "WAYLAND_DISPLAY=wayland-0" "" \
  "host input: uinput: Wayland session (WAYLAND_DISPLAY=wayland-0)" \
  "host input: none: Wayland session (WAYLAND_DISPLAY=wayland-0); uinput failed: " \
  "host functions cannot send keys: uinput: "
expect_host_input "XDG_SESSION_TYPE=tty" "" \
  "host input: uinput: no display (XDG_SESSION_TYPE=tty)" \
  "host input: none: no display (XDG_SESSION_TYPE=tty); uinput failed: " \
  "host functions cannot send keys: uinput: "
# An X display that does not answer: XTest first, then uinput.
expect_host_input "DISPLAY=:9999" "" \
  "host input: uinput: X11 session (DISPLAY=:9999); xtest failed: cannot open X display :9999 with the XTest extension" \
  "host input: none: X11 session (DISPLAY=:9999); xtest failed: cannot open X display :9999 with the XTest extension; uinput failed: " \
  "host functions cannot send keys: xtest: "

start_xvfb
at_exit 'stop_xvfb; stop_mice'
expect_host_input "DISPLAY=$DISPLAY" "" "host input: xtest: X11 session (DISPLAY=$DISPLAY)" \
  "host input: xtest: X11 session (DISPLAY=$DISPLAY)" ""
expect_host_input "DISPLAY=$DISPLAY" "--inject=xtest" "host input: xtest: requested; X11 session (DISPLAY=$DISPLAY)" \
  "host input: xtest: requested; X11 session (DISPLAY=$DISPLAY)" ""
# XWayland: both variables. Without uinput, XTest reaches the X11 clients only.
expect_host_input "DISPLAY=$DISPLAY WAYLAND_DISPLAY=wayland-0" "" \
  "host input: uinput: Wayland session (WAYLAND_DISPLAY=wayland-0, DISPLAY=$DISPLAY)" \
  "host input: xtest: Wayland session (WAYLAND_DISPLAY=wayland-0, DISPLAY=$DISPLAY); uinput failed: " \
  "host functions send keys to X11 applications only, not to native Wayland ones; uinput: "
expect_host_input "DISPLAY=$DISPLAY" "--inject uinput" "host input: uinput: requested; X11 session (DISPLAY=$DISPLAY)" \
  "host input: none: requested; X11 session (DISPLAY=$DISPLAY); uinput failed: " \
  "host functions cannot send keys: uinput: "

for options in "--inject" "--inject x11" "--inject=" "--inject auto extra" "--verbose"; do
  status=0
  "$z3ctl" devices $options >/dev/null 2>"$vm_dir/errors" || status=$?
  [ "$status" -eq 64 ] || fail "devices $options: exit $status"
  grep -qx 'usage: z3ctl devices \[--inject xtest|uinput|auto\]' "$vm_dir/errors" || fail "devices $options: no usage"
done
echo "z3ctl devices: ok"
