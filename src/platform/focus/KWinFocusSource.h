#pragma once

#include "platform/focus/ShellFocusSource.h"

#include <QVariantList>
#include <functional>
#include <memory>

class QDBusMessage;

namespace z3 {

// The focus on KDE Plasma: a small KWin script (kwin/zerrat-z3-focus.js in
// the program folder) loaded through KWin's scripting interface
// (org.kde.KWin /Scripting: unloadScript of a copy left behind,
// loadScript, then run on the script's object), which calls the program
// back on each window activation. A KWin that restarts gets the script
// again; when it refuses it, the state is Gone. The script is unloaded
// when the source ends. UI thread.
class KWinFocusSource final : public ShellFocusSource {
public:
    static constexpr char kService[] = "org.kde.KWin";
    static constexpr char kPluginName[] = "zerrat-z3-focus";
    static constexpr int kCallTimeoutMs = 2000;

    // Null when `scriptPath` is not a readable file.
    static std::unique_ptr<KWinFocusSource> create(QDBusConnection connection, const QString& scriptPath);
    ~KWinFocusSource() override;

private:
    KWinFocusSource(QDBusConnection connection, QString scriptPath);

    void shellAppeared() override;
    void loadScript(uint64_t generation);
    void runScript(uint64_t generation, int id, bool oldPath);
    // An asynchronous call to KWin; `then` gets the answer unless KWin went
    // or came again meanwhile (another generation).
    void call(const QString& path, const QString& interface, const QString& method, const QVariantList& args,
        uint64_t generation, std::function<void(const QDBusMessage&)> then);

    QString m_scriptPath;
    uint64_t m_generation = 0;
    bool m_loaded = false;
};

} // namespace z3
