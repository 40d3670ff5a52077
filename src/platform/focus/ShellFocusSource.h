#pragma once

#include "core/apprules/FocusSource.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <deque>

class QDBusServiceWatcher;

namespace z3 {

struct FocusActivation;
class FocusCallback;

// The focus on a desktop whose shell tells it only to its own plug-ins
// (KWin, GNOME Shell): the plug-in calls /org/zerrat/Z3/Focus on each
// activation (FocusCallback), from the shell's own bus connection. The
// source is Running while the shell owns its bus name; when the shell goes
// it is Gone (the last focus stands) until the name is owned again, when
// shellAppeared() runs (a subclass loads its plug-in again). UI thread.
class ShellFocusSource : public QObject, public FocusSource {
public:
    // The windows recently reported, for the dialog's list (the shells do
    // not list their windows to us).
    static constexpr size_t kRecentWindows = 32;

    ~ShellFocusSource() override;

    std::string name() const override { return m_name; }
    State state() const override { return m_state; }
    void setObserver(Observer observer) override { m_observer = std::move(observer); }
    std::vector<FocusedWindow> openWindows() const override;

    // Looks for the shell on the bus now; a subclass's factory calls it
    // once it is built.
    void start();

    // Whether the plug-in has called in since the start.
    bool heardFrom() const { return m_heardFrom; }

protected:
    // Exports the callback; Gone when it cannot (said on stderr).
    ShellFocusSource(std::string name, QString shellService, QDBusConnection connection);

    // The shell owns its name now (at start and after each restart). The
    // default: Running at once.
    virtual void shellAppeared() { setState(State::Running); }
    void setState(State state, const std::string& why = {});
    QDBusConnection& connection() { return m_connection; }
    const QString& shellService() const { return m_shellService; }
    bool exported() const { return m_exported; }

private:
    void ownerChanged(const QString& owner);
    void activated(const FocusActivation& activation);

    std::string m_name;
    QString m_shellService;
    QDBusConnection m_connection;
    FocusCallback* m_callback = nullptr;
    QDBusServiceWatcher* m_watcher = nullptr;
    QString m_owner; // the shell's unique name, "" while it is gone
    bool m_exported = false;
    bool m_heardFrom = false;
    State m_state = State::Gone;
    Observer m_observer;
    std::deque<FocusedWindow> m_recent;
};

} // namespace z3
