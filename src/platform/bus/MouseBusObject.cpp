/*
 * Puts the mouse operations on the session bus and publishes state changes. m_state is the last
 * state published, starting from the control's state at construction. publish diffs a new state
 * against it and emits PropertiesChanged with only the changed properties. Each slot runs one
 * MouseControl operation and hands the result to answer, which publishes before mapping a failure
 * to a D-Bus error.
 */
#include "platform/bus/MouseBusObject.h"

#include "core/app/BusNames.h"

#include <QDBusMessage>

namespace z3::bus {

MouseBusObject::MouseBusObject(MouseControl& control, QObject* parent)
    : QObject(parent)
    , m_control(control)
    , m_state(control.state())
{ }

// The stages come from the last published state, not from the control afresh.
DpiStageWireList MouseBusObject::dpiStages() const
{
    DpiStageWireList stages;
    for (const DpiStageState& stage : m_state.stages)
        stages.append({stage.dpi, stage.enabled});
    return stages;
}

bool MouseBusObject::publish(const MouseState& state, QDBusConnection connection)
{
    const QVariantMap changed = changedProperties(m_state, state);
    // The state is stored even when nothing changed, so the next diff starts from it.
    m_state = state;
    if (changed.isEmpty())
        return false;
    QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(kObjectPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    signal << QLatin1String(kMouseInterface) << changed << QStringList();
    connection.send(signal);
    return true;
}

void MouseBusObject::answer(const OperationResult& result)
{
    // This runs for failures too, so whatever the operation left is published before the error
    // reply. Calls not made over the bus publish nothing here.
    if (calledFromDBus())
        publish(m_control.state(), connection());
    switch (result.status) {
    case OperationResult::Status::Ok:
        return;
    case OperationResult::Status::BadArgument:
        sendErrorReply(
            QLatin1String(kErrorInvalidArgs), QString::fromStdString(result.argument + ": " + result.text));
        return;
    case OperationResult::Status::NoMouse:
        sendErrorReply(QLatin1String(kErrorNoMouse), QString::fromStdString(result.text));
        return;
    case OperationResult::Status::NotReached:
        sendErrorReply(QLatin1String(kErrorNotReached), QString::fromStdString(result.text));
        return;
    case OperationResult::Status::NotSaved:
        sendErrorReply(QLatin1String(kErrorNotSaved), QString::fromStdString(result.text));
        return;
    case OperationResult::Status::Failed:
        // QDBusError::Failed is the generic org.freedesktop.DBus.Error.Failed.
        sendErrorReply(QDBusError::Failed, QString::fromStdString(result.text));
        return;
    }
}

void MouseBusObject::SetProfile(uchar profile)
{
    answer(m_control.selectProfile(profile));
}

void MouseBusObject::NextProfile()
{
    answer(m_control.stepProfile(StepDirection::Next));
}

void MouseBusObject::PreviousProfile()
{
    answer(m_control.stepProfile(StepDirection::Previous));
}

void MouseBusObject::SetDpiStage(uchar stage)
{
    answer(m_control.selectDpiStage(stage));
}

void MouseBusObject::NextDpiStage()
{
    answer(m_control.stepDpiStage(StepDirection::Next));
}

void MouseBusObject::PreviousDpiStage()
{
    answer(m_control.stepDpiStage(StepDirection::Previous));
}

void MouseBusObject::Apply()
{
    answer(m_control.applyCurrent());
}

void MouseBusObject::ShowWindow()
{
    // This is the one slot that neither publishes nor replies with an error.
    m_control.showWindow();
}

} // namespace z3::bus
