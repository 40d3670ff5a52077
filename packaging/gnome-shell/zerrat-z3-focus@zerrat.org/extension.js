// Tells the Zerrat Z3 configurator which window has the focus, so that its
// profile can follow the application: org.zerrat.Z3.Focus.Activated (see
// org.zerrat.Z3.Focus.xml) at each change of the focused window, and when
// the configurator appears on the session bus. No focused window is
// reported with every field empty.
//
// The module shape of GNOME Shell 42 to 44 (Debian 12 has 43). GNOME 45 and
// later load ES modules instead: the same code as a default-exported class
// extending Extension from resource:///org/gnome/shell/extensions/extension.js,
// with `import Gio from 'gi://Gio'` and `import GLib from 'gi://GLib'`.

const { Gio, GLib } = imports.gi;

const SERVICE = 'org.zerrat.Z3';

function text(value) {
    return value === undefined || value === null ? '' : String(value);
}

class FocusReporter {
    enable() {
        this._focusChanged = global.display.connect('notify::focus-window', () => this._report());
        this._watch = Gio.bus_watch_name(Gio.BusType.SESSION, SERVICE, Gio.BusNameWatcherFlags.NONE,
            () => this._report(), null);
    }

    disable() {
        if (this._focusChanged) {
            global.display.disconnect(this._focusChanged);
            this._focusChanged = null;
        }
        if (this._watch) {
            Gio.bus_unwatch_name(this._watch);
            this._watch = null;
        }
    }

    _report() {
        const window = global.display.focus_window;
        let fields = ['', '', '', '', 0];
        if (window) {
            const appId = window.get_gtk_application_id() || window.get_sandboxed_app_id();
            fields = [text(appId), text(window.get_wm_class()), text(window.get_wm_class_instance()),
                text(window.get_title()), Math.max(window.get_pid(), 0)];
        }
        Gio.DBus.session.call(SERVICE, '/org/zerrat/Z3/Focus', 'org.zerrat.Z3.Focus', 'Activated',
            new GLib.Variant('(ssssx)', fields), null, Gio.DBusCallFlags.NO_AUTO_START, 1000, null, null);
    }
}

function init() {
    return new FocusReporter();
}
