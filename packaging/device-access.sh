# Sourced (POSIX sh) by `make install` and pasted into the Debian package's
# maintainer scripts: tells a running udev about the installed or removed
# rules, so that a mouse already plugged in and /dev/uinput get (or lose) the
# user's access at once, without replugging or a reboot.
#   z3_refresh_device_access [load|-] [SYSFS] [RUN]
# load: also load the uinput module. SYSFS (/sys) and RUN (/run) are where
# the devices and udev's run-time folder are found.
# Quiet and harmless where there is no udev or no module loading (a
# container, a chroot): it never fails.
z3_refresh_device_access() {
    z3_sys=${2:-/sys}
    z3_udev=no
    if command -v udevadm >/dev/null 2>&1 && [ -d "${3:-/run}/udev" ] \
        && udevadm control --reload-rules 2>/dev/null; then
        z3_udev=yes
    fi
    # After the reload, so that the module's own add event meets the rules.
    if [ "${1-}" = load ] && command -v modprobe >/dev/null 2>&1; then
        modprobe -q uinput 2>/dev/null || true
    fi
    [ "$z3_udev" = yes ] || return 0
    # The mouse's hidraw nodes: their HID device is named
    # <bus>:18F8:0F99.<instance>.
    for z3_node in "$z3_sys"/class/hidraw/*; do
        [ -e "$z3_node/device" ] || continue
        case "$(readlink -f "$z3_node/device")" in
        *:18F8:0F99.*) udevadm trigger --action=change "$z3_node" 2>/dev/null || true ;;
        esac
    done
    if [ -e "$z3_sys/class/misc/uinput" ]; then
        udevadm trigger --action=change "$z3_sys/class/misc/uinput" 2>/dev/null || true
    fi
    udevadm settle --timeout=10 2>/dev/null || true
}
