/*
 * Puts the running program's application-profile rules on the session bus. Each change slot passes
 * a small edit to AppRulesControl::editRules and hands the outcome to answer, which turns failures
 * into D-Bus error replies. List reads the current rules and the backend. The stream operators
 * marshal one rule as (sy), and the constructor registers it and its list with Qt's D-Bus types.
 */
#include "platform/bus/AppRulesBusObject.h"

#include "core/app/BusNames.h"

#include <QDBusMetaType>

// The field order must match the (sy) signature and the read order in operator>>.
QDBusArgument& operator<<(QDBusArgument& argument, const z3::bus::AppRuleWire& rule)
{
    argument.beginStructure();
    argument << rule.appId << rule.profile;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, z3::bus::AppRuleWire& rule)
{
    argument.beginStructure();
    argument >> rule.appId >> rule.profile;
    argument.endStructure();
    return argument;
}

namespace z3::bus {

AppRulesBusObject::AppRulesBusObject(AppRulesControl& control, QObject* parent)
    : QObject(parent)
    , m_control(control)
{
    qDBusRegisterMetaType<AppRuleWire>();
    qDBusRegisterMetaType<AppRuleWireList>();
}

bool AppRulesBusObject::exportOn(QDBusConnection connection)
{
    return connection.registerObject(
        QLatin1String(kAppProfilesObjectPath), this, QDBusConnection::ExportAllSlots);
}

bool AppRulesBusObject::List(uchar& defaultProfile, AppRuleWireList& rules, QString& backend)
{
    const AppRules current = m_control.currentRules();
    // No default (nullopt) goes out as 0, the same value SetDefault takes to clear it.
    defaultProfile = static_cast<uchar>(current.defaultProfile.value_or(0));
    rules.clear();
    for (const AppRule& rule : current.rules)
        rules.append({QString::fromStdString(rule.appId), static_cast<uchar>(rule.profile)});
    backend = QString::fromStdString(m_control.backendName());
    // The enabled flag is the return value; the default, the rules and the backend are output
    // arguments.
    return current.enabled;
}

void AppRulesBusObject::answer(const AppRulesControl::Outcome& outcome, const QString& appId)
{
    // Calls not made over the bus get no reply, so their failures go unreported here.
    if (outcome.ok() || !calledFromDBus())
        return;
    switch (outcome.change) {
    case AppRules::Change::BadAppId:
        sendErrorReply(QLatin1String(kErrorInvalidArgs), QStringLiteral("appId: ") + appId);
        return;
    case AppRules::Change::BadProfile:
        sendErrorReply(QLatin1String(kErrorInvalidArgs), QStringLiteral("profile: not 1..5"));
        return;
    case AppRules::Change::Full:
        sendErrorReply(QLatin1String(kErrorFull), QString::number(AppRules::kMaxRules));
        return;
    case AppRules::Change::NotFound:
        sendErrorReply(QLatin1String(kErrorNotFound), appId);
        return;
    // A change that was made but reported as not ok is answered as not saved, naming the settings
    // file.
    case AppRules::Change::Added:
    case AppRules::Change::Replaced:
    case AppRules::Change::Removed:
        sendErrorReply(QLatin1String(kErrorNotSaved), QString::fromStdString(m_control.settingsPath()));
        return;
    }
}

void AppRulesBusObject::Add(const QString& appId, uchar profile)
{
    answer(
        m_control.editRules([&](AppRules& rules) { return rules.set(appId.toStdString(), profile); }), appId);
}

void AppRulesBusObject::Remove(const QString& appId)
{
    answer(m_control.editRules([&](AppRules& rules) { return rules.remove(appId.toStdString()); }), appId);
}

void AppRulesBusObject::SetDefault(uchar profile)
{
    answer(m_control.editRules([&](AppRules& rules) {
        // 0 means "stay" and skips the range check. Example: 0 gives nullopt, 3 gives optional(3)
        // if validProfile accepts it.
        if (profile != 0 && !validProfile(profile))
            return AppRules::Change::BadProfile;
        rules.defaultProfile = profile == 0 ? std::nullopt : std::optional<int32_t>(profile);
        // Replaced stands for any successful change; answer looks at it only when the outcome is
        // not ok.
        return AppRules::Change::Replaced;
    }),
        {});
}

void AppRulesBusObject::SetEnabled(bool enabled)
{
    answer(m_control.editRules([&](AppRules& rules) {
        // The rules are kept while disabled; only the flag changes.
        rules.enabled = enabled;
        return AppRules::Change::Replaced;
    }),
        {});
}

} // namespace z3::bus
