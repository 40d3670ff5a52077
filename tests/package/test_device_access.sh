#!/usr/bin/env bash
# packaging/device-access.sh, the udev refresh of `make install` and of the
# package's maintainer scripts, against a fake sysfs and fake udevadm and
# modprobe that log their calls: only the mouse's hidraw nodes and uinput
# are triggered, after the rules are reloaded, and where udev or the tools
# are missing or fail it stays quiet and succeeds.
set -euo pipefail
: "${Z3_SOURCE:?set by ctest}"
fail() { echo "FAIL: $*" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Three HID devices: the mouse, another vendor's, and one whose ids are the
# mouse's the other way round.
sys=$dir/sys
mkdir -p "$sys/class/hidraw" "$sys/class/misc/uinput"
for hid in 0003:18F8:0F99.0001:hidraw0 0003:046D:C52B.0002:hidraw1 0003:0F99:18F8.0003:hidraw2; do
  node=${hid##*:} name=${hid%:*}
  mkdir -p "$sys/devices/usb1/$name/hidraw/$node"
  ln -s "../../../$name" "$sys/devices/usb1/$name/hidraw/$node/device"
  ln -s "../../devices/usb1/$name/hidraw/$node" "$sys/class/hidraw/$node"
done
mkdir -p "$dir/run/udev" "$dir/run-without-udev"

# Fake tools: log each call; udevadm's control fails when asked to. The
# real ones stay off PATH: only readlink joins them.
tools=$dir/bin base=$dir/base
mkdir -p "$tools" "$base"
ln -s "$(command -v readlink)" "$base/readlink"
for tool in udevadm modprobe; do
  cat >"$tools/$tool" <<TOOL
#!/bin/sh
echo "$tool \$*" >>"$dir/calls"
[ "$tool \$1" = "udevadm control" ] && [ -e "$dir/control-fails" ] && exit 1
exit 0
TOOL
  chmod +x "$tools/$tool"
done

reload='udevadm control --reload-rules'
load='modprobe -q uinput'
mouse="udevadm trigger --action=change $sys/class/hidraw/hidraw0"
uinput="udevadm trigger --action=change $sys/class/misc/uinput"
settle='udevadm settle --timeout=10'
# case | argument | run folder | PATH | control fails | expected calls, one per line
cases=(
  "udev running, load|load|$dir/run|$tools:$base|no|$reload;$load;$mouse;$uinput;$settle"
  "udev running, no load|-|$dir/run|$tools:$base|no|$reload;$mouse;$uinput;$settle"
  "no udev (a container)|load|$dir/run-without-udev|$tools:$base|no|$load"
  "reload refused|load|$dir/run|$tools:$base|yes|$reload;$load"
  "neither tool installed|load|$dir/run|$base|no|"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name argument run path control_fails expected <<<"$row"
  rm -f "$dir/calls" "$dir/control-fails"
  [ "$control_fails" = yes ] && touch "$dir/control-fails"
  status=0
  err=$(PATH=$path /bin/sh -ec ". '$Z3_SOURCE/packaging/device-access.sh'
    z3_refresh_device_access '$argument' '$sys' '$run'" 2>&1 >/dev/null) || status=$?
  [ "$status" = 0 ] || fail "$name: exit $status"
  [ -z "$err" ] || fail "$name: said '$err'"
  calls=$(cat "$dir/calls" 2>/dev/null || true)
  [ "$calls" = "$(tr ';' '\n' <<<"$expected")" ] || fail "$name: calls were:
$calls"
  echo "ok: $name"
done
