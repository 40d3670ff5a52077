/*
 * Drives KWin's scripting interface asynchronously. Each time KWin appears, any leftover copy of
 * the script is unloaded, the script is loaded, and then it is run on the object KWin names by the
 * returned id, first trying the newer path and then the older one. Every call carries the
 * generation that was current when its chain began, and answers from an older generation are
 * dropped, so a KWin that restarts mid-chain gets a fresh chain with no interference from the
 * stale one. m_loaded records a successful load, so the destructor unloads the script with a
 * blocking call.
 */
#include "platform/focus/KWinFocusSource.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <iostream>

namespace z3 {

namespace {

const QString kScriptingPath = QStringLiteral("/Scripting");
const QString kScriptingInterface = QStringLiteral("org.kde.kwin.Scripting");
const QString kScriptInterface = QStringLiteral("org.kde.kwin.Script");

} // namespace

std::unique_ptr<KWinFocusSource> KWinFocusSource::create(
    QDBusConnection connection, const QString& scriptPath)
{
    const QFileInfo script(scriptPath);
    if (!script.isFile() || !script.isReadable()) {
        std::cerr << "zerrat-z3: application profiles: the KWin script " << scriptPath.toStdString()
                  << " is missing" << std::endl;
        return nullptr;
    }
    std::unique_ptr<KWinFocusSource> source(
        new KWinFocusSource(std::move(connection), script.absoluteFilePath()));
    source->start();
    return source;
}

KWinFocusSource::KWinFocusSource(QDBusConnection connection, QString scriptPath)
    : ShellFocusSource("kwin", QLatin1String(kService), std::move(connection))
    , m_scriptPath(std::move(scriptPath))
{ }

KWinFocusSource::~KWinFocusSource()
{
    // A script left loaded would call a program that is gone at every
    // activation, and block the next start's load under the same name.
    if (!m_loaded)
        return;
    // The call blocks, for at most kCallTimeoutMs, because an asynchronous answer would come back
    // to watchers whose context, this source, is being destroyed.
    QDBusMessage message = QDBusMessage::createMethodCall(
        QLatin1String(kService), kScriptingPath, kScriptingInterface, QStringLiteral("unloadScript"));
    message << QLatin1String(kPluginName);
    connection().call(message, QDBus::Block, kCallTimeoutMs);
}

void KWinFocusSource::call(const QString& path, const QString& interface, const QString& method,
    const QVariantList& args, uint64_t generation, std::function<void(const QDBusMessage&)> then)
{
    QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(kService), path, interface, method);
    message.setArguments(args);
    // The watcher is parented to this source, so watchers still pending when the source is
    // destroyed go with it.
    auto* watcher = new QDBusPendingCallWatcher(connection().asyncCall(message, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, watcher, generation, then = std::move(then)] {
            watcher->deleteLater();
            // For example, a loadScript reply from chain 1 that arrives after KWin restarted has
            // raised m_generation to 2 is discarded, and its `then` never runs.
            if (generation == m_generation)
                then(watcher->reply());
        });
}

void KWinFocusSource::shellAppeared()
{
    // A KWin that restarted has forgotten the script: load it afresh. A copy
    // left by an earlier run of the program (one that crashed) is unloaded
    // first, since KWin refuses a second script of the same name.
    const uint64_t generation = ++m_generation;
    m_loaded = false;
    // The unload's answer is ignored, so an error reply because no copy was loaded does not stop
    // the load that follows.
    call(kScriptingPath, kScriptingInterface, QStringLiteral("unloadScript"), {QLatin1String(kPluginName)},
        generation, [this, generation](const QDBusMessage&) { loadScript(generation); });
}

void KWinFocusSource::loadScript(uint64_t generation)
{
    call(kScriptingPath, kScriptingInterface, QStringLiteral("loadScript"),
        {m_scriptPath, QLatin1String(kPluginName)}, generation,
        [this, generation](const QDBusMessage& reply) {
            const QVariantList values = reply.arguments();
            // A successful loadScript answer carries exactly one value, the script's id.
            if (reply.type() != QDBusMessage::ReplyMessage || values.size() != 1) {
                setState(State::Gone, "KWin did not load the script: " + reply.errorMessage().toStdString());
                return;
            }
            bool isNumber = false;
            const int id = values[0].toInt(&isNumber);
            // A non-numeric id or a negative one such as -1 means KWin declined the script.
            if (!isNumber || id < 0) {
                setState(State::Gone, "KWin refused the script");
                return;
            }
            // m_loaded is set before run, so the destructor unloads the script even if running it
            // fails.
            m_loaded = true;
            runScript(generation, id, false);
        });
}

void KWinFocusSource::runScript(uint64_t generation, int id, bool oldPath)
{
    // KWin 5.21 and later (and 6) name the script's object /Scripting/ScriptN;
    // older ones /N.
    const QString path
        = oldPath ? QStringLiteral("/%1").arg(id) : QStringLiteral("/Scripting/Script%1").arg(id);
    call(path, kScriptInterface, QStringLiteral("run"), {}, generation,
        [this, generation, id, oldPath](const QDBusMessage& reply) {
            if (reply.type() == QDBusMessage::ReplyMessage) {
                setState(State::Running);
                return;
            }
            // For example, id 3 is tried at /Scripting/Script3 first and then, on any error
            // answer, at /3; only when both fail does the state become Gone.
            if (!oldPath) {
                runScript(generation, id, true);
                return;
            }
            setState(State::Gone, "KWin did not run the script: " + reply.errorMessage().toStdString());
        });
}

} // namespace z3
