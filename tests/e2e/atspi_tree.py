#!/usr/bin/python3
"""Reads and drives a running program's window over AT-SPI (pyatspi).

atspi_tree.py TITLE dump          one line per child of the window titled
                                  TITLE: role, name, states (tab-separated)
atspi_tree.py TITLE do NAME       runs the first action of the child NAME
atspi_tree.py TITLE focused       the name of the focused child
atspi_tree.py TITLE items NAME    the names of the child NAME's own children
atspi_tree.py TITLE events SECS   for SECS seconds, one line per state or
                                  name change announced by a child of the
                                  window: event type, child name (after a
                                  first line "listening")
TITLE "--menu" stands for the open popup menu (the tray menu, the system
menu) instead of a window; its children are the menu's items.
Exits 2 when the window or the child is not found.
"""
import sys

import pyatspi


MENU = "--menu"


def find_window(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is None:
                continue
            if title == MENU:
                if window.getRole() in (pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU):
                    return window
            elif window.name == title:
                return window
    return None


def children(window):
    return [window.getChildAtIndex(i) for i in range(window.childCount)]


def states(child):
    wanted = {
        pyatspi.STATE_CHECKED: "checked",
        pyatspi.STATE_PRESSED: "pressed",
        pyatspi.STATE_FOCUSED: "focused",
        pyatspi.STATE_ENABLED: "enabled",
        pyatspi.STATE_FOCUSABLE: "focusable",
    }
    have = child.getState()
    return ",".join(text for state, text in wanted.items() if have.contains(state))


def watch_events(window, seconds):
    from gi.repository import GLib

    def announced(event):
        source = event.source
        try:
            if source is None or source.parent is None or source.parent.name != window.name:
                return
            print(event.type + "\t" + (source.name or ""), flush=True)
        except Exception:  # a child gone meanwhile
            pass

    for kind in ("object:state-changed", "object:property-change:accessible-name", "focus:"):
        pyatspi.Registry.registerEventListener(announced, kind)
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    print("listening", flush=True)
    pyatspi.Registry.start()


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    window = find_window(sys.argv[1])
    if window is None:
        print("no window titled " + sys.argv[1], file=sys.stderr)
        sys.exit(2)
    command = sys.argv[2]
    if command == "dump":
        for child in children(window):
            print("\t".join([child.getRoleName(), child.name, states(child)]))
    elif command == "focused":
        for child in children(window):
            if child.getState().contains(pyatspi.STATE_FOCUSED):
                print(child.name)
    elif command == "events" and len(sys.argv) == 4:
        watch_events(window, float(sys.argv[3]))
    elif command == "items" and len(sys.argv) == 4:
        for child in children(window):
            if child.name == sys.argv[3]:
                for item in children(child):
                    print(item.name)
                return
        sys.exit(2)
    elif command == "do" and len(sys.argv) == 4:
        for child in children(window):
            if child.name == sys.argv[3]:
                child.queryAction().doAction(0)
                return
        print("no child named " + sys.argv[3], file=sys.stderr)
        sys.exit(2)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
