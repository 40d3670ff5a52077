#!/usr/bin/env bash
# Each program links what it uses: z3ctl has no window, so no Qt Gui,
# Widgets or Network (Qt D-Bus it needs: it drives the running program over
# the session bus, and `doctor` asks the bus who is there); the virtual
# mouse's device side is in neither product program.
set -euo pipefail
ctl=${Z3_CTL:?}
gui=${Z3_GUI:?}
needed=$(readelf -d "$ctl" | grep NEEDED || true)
if grep -qE 'libQt6(Gui|Widgets|Network)' <<<"$needed"; then
  echo "z3ctl links Qt libraries it does not use:"; grep -E 'libQt6' <<<"$needed"; exit 1
fi
for program in "$ctl" "$gui"; do
  if nm -C "$program" | grep -qE 'z3::VirtualMouse(Device|Command|Buttons)'; then
    echo "$program carries the virtual mouse's device side"; exit 1
  fi
done
echo "program links: ok"
