/*
 * Converts MouseState to and from the property map of the mouse interface and marshals the a(qb)
 * stage list for QtDBus. propertiesOf builds the full map. changedProperties trims it to what
 * differs between two states. stateFromProperties lays a map over a base state, checking the type
 * of each entry and clamping it. registerWireTypes must run before a DpiStageWireList goes into a
 * QVariant that is sent on the bus.
 */
#include "platform/bus/MouseStateWire.h"

#include <QDBusMetaType>
#include <algorithm>

QDBusArgument& operator<<(QDBusArgument& argument, const z3::bus::DpiStageWire& stage)
{
    // Each stage travels as a struct of a 16-bit unsigned DPI (q) and then a boolean (b); the
    // reader below must keep the same order.
    argument.beginStructure();
    argument << stage.dpi << stage.enabled;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, z3::bus::DpiStageWire& stage)
{
    argument.beginStructure();
    argument >> stage.dpi >> stage.enabled;
    argument.endStructure();
    return argument;
}

namespace z3::bus {

void registerWireTypes()
{
    qDBusRegisterMetaType<DpiStageWire>();
    qDBusRegisterMetaType<DpiStageWireList>();
}

namespace {

// Copies every stage of the state, in order, into the wire list.
DpiStageWireList stagesOf(const MouseState& state)
{
    DpiStageWireList stages;
    for (const DpiStageState& stage : state.stages)
        stages.append({stage.dpi, stage.enabled});
    return stages;
}

// Clamps before the cast, so 300 becomes 255 and -1 becomes 0 instead of wrapping.
uchar byteOf(int value)
{
    return static_cast<uchar>(std::clamp(value, 0, 255));
}

// A byte property, as QtDBus hands it over (uchar), clamped to lo..hi.
std::optional<int> byteProperty(const QVariantMap& properties, const char* name, int lo, int hi)
{
    // A missing name gives an invalid QVariant, whose type is not uchar, so it also yields
    // nullopt; a value of 0 read with the range 1..hi comes back as 1.
    const QVariant value = properties.value(QLatin1String(name));
    if (value.metaType() != QMetaType::fromType<uchar>())
        return std::nullopt;
    return std::clamp(static_cast<int>(value.value<uchar>()), lo, hi);
}

} // namespace

QVariantMap propertiesOf(const MouseState& state)
{
    return {
        {QStringLiteral("Connected"), state.connected},
        {QStringLiteral("Profile"), QVariant::fromValue(byteOf(state.profile))},
        {QStringLiteral("DpiStage"), QVariant::fromValue(byteOf(state.dpiStage))},
        {QStringLiteral("DpiStages"), QVariant::fromValue(stagesOf(state))},
        {QStringLiteral("LedMode"), QVariant::fromValue(byteOf(state.ledMode))},
        {QStringLiteral("Wheel"), QVariant::fromValue(byteOf(state.wheel))},
        {QStringLiteral("HostInput"), QString::fromStdString(state.hostInput)},
    };
}

QVariantMap changedProperties(const MouseState& before, const MouseState& after)
{
    const QVariantMap old = propertiesOf(before);
    QVariantMap changed = propertiesOf(after);
    // The stages are compared on the MouseState side, so DpiStages is dropped only when they are
    // equal; the loop below never touches that entry.
    if (before.stages == after.stages)
        changed.remove(QStringLiteral("DpiStages"));
    // Erases each scalar entry that equals its old value; erase returns the next iterator, so the
    // loop advances by hand only when nothing was erased.
    for (auto it = changed.begin(); it != changed.end();) {
        if (it.key() != QLatin1String("DpiStages") && old.value(it.key()) == it.value())
            it = changed.erase(it);
        else
            ++it;
    }
    return changed;
}

MouseState stateFromProperties(const QVariantMap& properties, MouseState state)
{
    // Connected is taken only when it arrives as a bool; any other type leaves the base value.
    if (const QVariant connected = properties.value(QStringLiteral("Connected"));
        connected.metaType() == QMetaType::fromType<bool>())
        state.connected = connected.toBool();
    // Profile and DpiStage are clamped to 1..count, so a reader can index with them; LedMode and
    // Wheel are clamped only to a byte.
    if (const auto profile = byteProperty(properties, "Profile", 1, kProfileCount))
        state.profile = *profile;
    if (const auto stage = byteProperty(properties, "DpiStage", 1, kStageCount))
        state.dpiStage = *stage;
    if (const auto led = byteProperty(properties, "LedMode", 0, 255))
        state.ledMode = static_cast<uint8_t>(*led);
    if (const auto wheel = byteProperty(properties, "Wheel", 0, 255))
        state.wheel = static_cast<uint8_t>(*wheel);
    // HostInput is cut to its first 1024 UTF-16 units before conversion.
    if (const QVariant host = properties.value(QStringLiteral("HostInput"));
        host.metaType() == QMetaType::fromType<QString>())
        state.hostInput = host.toString().left(1024).toStdString();
    // Over the bus the list arrives as a QDBusArgument to demarshall; in
    // the same process as the list itself. Extra stages are ignored.
    const QVariant stages = properties.value(QStringLiteral("DpiStages"));
    DpiStageWireList list;
    if (stages.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const QDBusArgument argument = stages.value<QDBusArgument>();
        // Only the exact signature a(qb) is demarshalled; anything else leaves the list empty and
        // the base stages untouched.
        if (argument.currentSignature() == QLatin1String("a(qb)"))
            argument >> list;
    } else if (stages.metaType() == QMetaType::fromType<DpiStageWireList>()) {
        list = stages.value<DpiStageWireList>();
    }
    // Copies at most kStageCount stages; a shorter list overwrites only the first ones and keeps
    // the rest of the base.
    for (qsizetype i = 0; i < std::min<qsizetype>(list.size(), kStageCount); ++i)
        state.stages[static_cast<size_t>(i)] = {list[i].dpi, list[i].enabled};
    return state;
}

} // namespace z3::bus
