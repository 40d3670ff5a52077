#pragma once

#include "core/state/MouseState.h"

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QVariantMap>

namespace z3::bus {

// One element of the DpiStages property, a(qb): the DPI number and whether
// the stage is enabled.
struct DpiStageWire {
    quint16 dpi = 0;
    bool enabled = false;
};
using DpiStageWireList = QList<DpiStageWire>;

// Registers the wire types with QtDBus; call once before using them.
void registerWireTypes();

// The properties of the mouse interface, by name.
QVariantMap propertiesOf(const MouseState& state);
// The names of the properties whose values differ.
QVariantMap changedProperties(const MouseState& before, const MouseState& after);

// The state read back from a property map (a GetAll answer or a change);
// properties missing or of another type keep the values of `base`. Numbers
// out of range are clamped, so a reader can trust them.
MouseState stateFromProperties(const QVariantMap& properties, MouseState base = {});

} // namespace z3::bus

QDBusArgument& operator<<(QDBusArgument& argument, const z3::bus::DpiStageWire& stage);
const QDBusArgument& operator>>(const QDBusArgument& argument, z3::bus::DpiStageWire& stage);

Q_DECLARE_METATYPE(z3::bus::DpiStageWire)
Q_DECLARE_METATYPE(z3::bus::DpiStageWireList)
