#!/usr/bin/python3
"""The D-Bus side of a desktop shell, for the end-to-end tests of the focus
backends that a shell's plug-in feeds.

  fake_desktop_shell.py kwin        owns org.kde.KWin; /Scripting implements
                                    loadScript, unloadScript and the script's
                                    run, as KWin's scripting interface does
  fake_desktop_shell.py gnome       owns org.gnome.Shell and plays the
                                    program's Shell extension
  fake_desktop_shell.py gnome-bare  owns org.gnome.Shell, no extension

Commands on standard input, one a line, fields separated by tabs:
  activate APP_ID CLASS INSTANCE TITLE PID   a window takes the focus
  none                                       nothing has the focus
Each calls org.zerrat.Z3.Focus.Activated on /org/zerrat/Z3/Focus as the
plug-in would (KWin: once its script runs; the extension also when
org.zerrat.Z3 appears). Standard output logs every call made to the fake and
every answer to its own calls; "ready" goes to standard error."""
import os
import sys

from gi.repository import Gio, GLib

KWIN_XML = """
<node>
  <interface name="org.kde.kwin.Scripting">
    <method name="loadScript">
      <arg name="filePath" type="s" direction="in"/>
      <arg name="pluginName" type="s" direction="in"/>
      <arg type="i" direction="out"/>
    </method>
    <method name="unloadScript">
      <arg name="pluginName" type="s" direction="in"/>
      <arg type="b" direction="out"/>
    </method>
    <method name="start"/>
  </interface>
</node>"""
SCRIPT_XML = """
<node>
  <interface name="org.kde.kwin.Script">
    <method name="run"/>
    <method name="stop"/>
  </interface>
</node>"""
# What the shipped plug-ins must call, found in their text.
CALLBACK = ("org.zerrat.Z3", "/org/zerrat/Z3/Focus", "org.zerrat.Z3.Focus", "Activated")

mode = sys.argv[1]
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
focus = ["", "", "", "", 0]  # what the plug-in reports: the window focused now
scripts = {}  # plugin name -> (id, object registration, running)
next_id = [0]


def log(line):
    print(line, flush=True)


def report():
    """Calls the program back as the plug-in does (KWin's callDBus passes a
    script's number as an int; the extension sends (ssssx))."""
    signature = "(ssssx)" if mode == "gnome" else "(ssssi)"
    def done(connection, result):
        try:
            connection.call_finish(result)
            log("activated ok")
        except GLib.Error as error:
            log("activated error " + Gio.DBusError.get_remote_error(error))
    bus.call(CALLBACK[0], CALLBACK[1], CALLBACK[2], CALLBACK[3], GLib.Variant(signature, tuple(focus)),
             None, Gio.DBusCallFlags.NO_AUTO_START, 2000, None, done)


def plugin_running():
    if mode == "kwin":
        return any(running for _, _, running in scripts.values())
    return mode == "gnome"


def script_call(connection, sender, path, interface, method, params, invocation):
    log(method + " " + path)
    for name, (number, registration, running) in scripts.items():
        if path == "/Scripting/Script%d" % number:
            scripts[name] = (number, registration, method == "run")
            invocation.return_value(None)
            if method == "run":
                report()
            return
    invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownObject", path)


def scripting_call(connection, sender, path, interface, method, params, invocation):
    if method == "loadScript":
        file_path, plugin = params.unpack()
        if plugin in scripts:
            log("loadScript %s %s -> -1 (loaded already)" % (file_path, plugin))
            invocation.return_value(GLib.Variant("(i)", (-1,)))
            return
        try:
            text = open(file_path, encoding="utf-8").read()
        except OSError:
            log("loadScript %s %s -> -1 (no such file)" % (file_path, plugin))
            invocation.return_value(GLib.Variant("(i)", (-1,)))
            return
        if not all(name in text for name in CALLBACK) or "callDBus" not in text:
            log("loadScript %s: the script does not call the program back" % file_path)
        number = next_id[0]
        next_id[0] += 1
        registration = connection.register_object(
            "/Scripting/Script%d" % number, Gio.DBusNodeInfo.new_for_xml(SCRIPT_XML).interfaces[0],
            script_call, None, None)
        scripts[plugin] = (number, registration, False)
        log("loadScript %s %s -> %d" % (file_path, plugin, number))
        invocation.return_value(GLib.Variant("(i)", (number,)))
    elif method == "unloadScript":
        (plugin,) = params.unpack()
        found = scripts.pop(plugin, None)
        if found:
            connection.unregister_object(found[1])
        log("unloadScript %s -> %s" % (plugin, "true" if found else "false"))
        invocation.return_value(GLib.Variant("(b)", (found is not None,)))
    else:
        invocation.return_value(None)


def command(channel, condition):
    line = sys.stdin.readline()
    if not line:
        loop.quit()
        return False
    fields = line.rstrip("\n").split("\t")
    if fields[0] == "activate" and len(fields) == 6:
        focus[:] = fields[1:5] + [int(fields[5])]
    elif fields[0] == "none":
        focus[:] = ["", "", "", "", 0]
    else:
        log("bad command " + line.strip())
        return True
    if plugin_running():
        report()
    return True


if mode == "kwin":
    bus.register_object("/Scripting", Gio.DBusNodeInfo.new_for_xml(KWIN_XML).interfaces[0],
                        scripting_call, None, None)
    name = "org.kde.KWin"
else:
    name = "org.gnome.Shell"
    if mode == "gnome":
        # The extension reports the focus when the program appears.
        Gio.bus_watch_name_on_connection(bus, "org.zerrat.Z3", Gio.BusNameWatcherFlags.NONE,
                                         lambda *_: report(), None)

loop = GLib.MainLoop()


def owned(*_):
    print("ready", file=sys.stderr, flush=True)


def lost(*_):
    print("cannot own " + name, file=sys.stderr, flush=True)
    loop.quit()


Gio.bus_own_name_on_connection(bus, name, Gio.BusNameOwnerFlags.NONE, owned, lost)
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP,
                  command)
loop.run()
