#pragma once

#include "core/apprules/AppRulesControl.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QList>
#include <QObject>

namespace z3::bus {

// One rule on the wire, (sy): the application id and its profile.
struct AppRuleWire {
    QString appId;
    uchar profile = 0;
};
using AppRuleWireList = QList<AppRuleWire>;

// The object /org/zerrat/Z3/AppProfiles with the interface
// org.zerrat.Z3.AppProfiles (org.zerrat.Z3.AppProfiles.xml): the rules the
// running program follows, and changes to them that it saves and follows at
// once. UI thread.
class AppRulesBusObject final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.zerrat.Z3.AppProfiles")

public:
    explicit AppRulesBusObject(AppRulesControl& control, QObject* parent = nullptr);

    // Exports the object on `connection`; false when it cannot.
    bool exportOn(QDBusConnection connection);

public Q_SLOTS:
    bool List(uchar& defaultProfile, z3::bus::AppRuleWireList& rules, QString& backend);
    void Add(const QString& appId, uchar profile);
    void Remove(const QString& appId);
    void SetDefault(uchar profile);
    void SetEnabled(bool enabled);

private:
    void answer(const AppRulesControl::Outcome& outcome, const QString& appId);

    AppRulesControl& m_control;
};

} // namespace z3::bus

QDBusArgument& operator<<(QDBusArgument& argument, const z3::bus::AppRuleWire& rule);
const QDBusArgument& operator>>(const QDBusArgument& argument, z3::bus::AppRuleWire& rule);

Q_DECLARE_METATYPE(z3::bus::AppRuleWire)
Q_DECLARE_METATYPE(z3::bus::AppRuleWireList)
