/*
 * Builds the GNOME source, starts it, and arms a one-shot timer that runs `silent` if the
 * extension has not called in within kExtensionGraceMs.
 */
#include "platform/focus/GnomeFocusSource.h"

#include <QTimer>

namespace z3 {

std::unique_ptr<GnomeFocusSource> GnomeFocusSource::create(
    QDBusConnection connection, std::function<void()> silent)
{
    std::unique_ptr<GnomeFocusSource> source(new GnomeFocusSource(std::move(connection)));
    source->start();
    // The timer is armed only when the callback object was exported. Its context is the source, so
    // Qt drops the pending lambda if the source is destroyed first, and `self` is never used after
    // that.
    if (silent && source->exported()) {
        GnomeFocusSource* self = source.get();
        QTimer::singleShot(kExtensionGraceMs, self, [self, silent = std::move(silent)] {
            if (!self->heardFrom())
                silent();
        });
    }
    return source;
}

GnomeFocusSource::GnomeFocusSource(QDBusConnection connection)
    : ShellFocusSource("gnome", QLatin1String(kService), std::move(connection))
{ }

} // namespace z3
