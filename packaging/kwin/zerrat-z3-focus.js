// Tells the Zerrat Z3 configurator which window has the focus, so that its
// profile can follow the application. The configurator loads this script
// through KWin's scripting interface at its start and unloads it at its end.
// Each activation calls org.zerrat.Z3.Focus.Activated (see
// org.zerrat.Z3.Focus.xml); the desktop, a panel or no window at all is
// reported with every field empty.

function text(value) {
    return value === undefined || value === null ? "" : String(value);
}

function report(window) {
    if (!window || window.desktopWindow || window.dock) {
        callDBus("org.zerrat.Z3", "/org/zerrat/Z3/Focus", "org.zerrat.Z3.Focus", "Activated",
            "", "", "", "", 0);
        return;
    }
    callDBus("org.zerrat.Z3", "/org/zerrat/Z3/Focus", "org.zerrat.Z3.Focus", "Activated",
        text(window.desktopFileName), text(window.resourceClass), text(window.resourceName),
        text(window.caption), window.pid > 0 ? window.pid : 0);
}

// KWin 6 names the signal and the property after windows, KWin 5 after
// clients.
if (workspace.windowActivated !== undefined) {
    workspace.windowActivated.connect(report);
    report(workspace.activeWindow);
} else {
    workspace.clientActivated.connect(report);
    report(workspace.activeClient);
}
