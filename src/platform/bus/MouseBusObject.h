#pragma once

#include "core/state/MouseControl.h"
#include "platform/bus/MouseStateWire.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

namespace z3::bus {

// The object /org/zerrat/Z3 with the interface org.zerrat.Z3.Mouse
// (org.zerrat.Z3.Mouse.xml): its properties are the last state published,
// its methods the control's operations. A refused argument answers
// org.freedesktop.DBus.Error.InvalidArgs naming the argument; a failed
// operation answers org.zerrat.Z3.Error.* with the reason. UI thread.
class MouseBusObject final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.zerrat.Z3.Mouse")
    Q_PROPERTY(bool Connected READ connected)
    Q_PROPERTY(uchar Profile READ profile)
    Q_PROPERTY(uchar DpiStage READ dpiStage)
    Q_PROPERTY(z3::bus::DpiStageWireList DpiStages READ dpiStages)
    Q_PROPERTY(uchar LedMode READ ledMode)
    Q_PROPERTY(uchar Wheel READ wheel)
    Q_PROPERTY(QString HostInput READ hostInput)

public:
    explicit MouseBusObject(MouseControl& control, QObject* parent = nullptr);

    // The state now; PropertiesChanged for what differs from the last one.
    // Returns whether anything changed.
    bool publish(const MouseState& state, QDBusConnection connection);

    bool connected() const { return m_state.connected; }
    uchar profile() const { return static_cast<uchar>(m_state.profile); }
    uchar dpiStage() const { return static_cast<uchar>(m_state.dpiStage); }
    DpiStageWireList dpiStages() const;
    uchar ledMode() const { return m_state.ledMode; }
    uchar wheel() const { return m_state.wheel; }
    QString hostInput() const { return QString::fromStdString(m_state.hostInput); }

public Q_SLOTS:
    void SetProfile(uchar profile);
    void NextProfile();
    void PreviousProfile();
    void SetDpiStage(uchar stage);
    void NextDpiStage();
    void PreviousDpiStage();
    void Apply();
    void ShowWindow();

private:
    // Answers the call with the result's error (nothing for success) and
    // publishes what the operation changed at once, so a caller that reads
    // the properties after the reply sees the new state.
    void answer(const OperationResult& result);

    MouseControl& m_control;
    MouseState m_state;
};

} // namespace z3::bus
